#include "platform/formula_list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>

namespace vesmira {

namespace {

bool isRegularFile(const QString& path) {
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The bytes of a regular file, as far as they could be read: a read error or
// a lack of memory ends the reading, and what was read stands. The file is
// opened without waiting (a FIFO would otherwise block until a writer came)
// and its kind checked on the open descriptor, so a file swapped for another
// kind after the path was chosen is refused too.
std::string readRegularFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        constexpr std::size_t kBlock = 64 * 1024;
        try {
            // Room for the whole file at once, so a long list is not copied
            // from one growing buffer to the next; the size is only a hint,
            // as the file may change while it is read.
            bytes.reserve(static_cast<std::size_t>(info.st_size) + kBlock);
        } catch (const std::bad_alloc&) {
            // The reading goes on in blocks.
        } catch (const std::length_error&) {
        }
        try {
            for (;;) {
                const std::size_t used = bytes.size();
                bytes.resize(used + kBlock);
                ssize_t got;
                do got = ::read(fd, bytes.data() + used, kBlock);
                while (got < 0 && errno == EINTR);
                bytes.resize(used + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
                if (got <= 0) break;
            }
        } catch (const std::bad_alloc&) {
            // The bytes held so far stay.
        }
    }
    ::close(fd);
    return bytes;
}

}  // namespace

FormulaListText formulaListText(std::string bytes) {
    FormulaListText list{std::move(bytes), {}};
    if (findFormulaItems(list)) return list;
    const QByteArray raw =
        QByteArray::fromRawData(list.utf8.data(), static_cast<qsizetype>(list.utf8.size()));
    QStringDecoder gbk("GB18030");
    list.utf8 = (gbk.isValid() ? QString(gbk(raw)) : QString::fromLocal8Bit(raw)).toStdString();
    if (!findFormulaItems(list)) list = {};
    return list;
}

FormulaListText readFormulaList(const QString& path) { return formulaListText(readRegularFile(path)); }

QString formulaListPath(const QString& appDir) {
    const QString name = QStringLiteral("calc.ini");
    const QStringList candidates{
        appDir + name,
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/vesmira/") + name,
        QStringLiteral(VESMIRA_DATA_DIR "/") + name,
    };
    for (const QString& path : candidates)
        if (isRegularFile(path)) return path;
    return candidates.front();
}

}  // namespace vesmira
