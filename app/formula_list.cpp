#include "app/formula_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <new>
#include <string>

namespace vesmira {

namespace {

QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder gbk("GB18030");
    return gbk.isValid() ? QString(gbk(bytes)) : QString::fromLocal8Bit(bytes);
}

void addTrimmed(QStringView line, QStringList& items) {
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && line[from] == u' ') ++from;
    while (to > from && line[to - 1] == u' ') --to;
    if (from < to) items.append(line.mid(from, to - from).toString());
}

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

QStringList formulaItems(const QByteArray& bytes) {
    const QString text = decode(bytes);
    QStringList items;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        addTrimmed(QStringView(text).mid(start, i - start), items);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    addTrimmed(QStringView(text).mid(start), items);
    return items;
}

QStringList readFormulaList(const QString& path) {
    const std::string bytes = readRegularFile(path);
    return formulaItems(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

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
