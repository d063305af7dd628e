#include "common/widgets/caption_label.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

#include "common/widgets/box_font.h"
#include "common/widgets/twips.h"

namespace vesmira {

namespace {

// A caption of several lines. SimSun sets its lines about 1.15 em apart; CJK
// fonts found on Linux leave far more room, so the lines keep the tighter
// spacing of the design. Laid out with one QTextLayout, which is much
// cheaper at start-up than QLabel's rich text.
class CaptionText : public QLabel {
public:
    CaptionText(const QString& text, Wrap wrap, QWidget* parent)
        : QLabel(parent), keepIndent_(wrap == Wrap::KeepIndent) {
        setTextFormat(Qt::PlainText);
        setText(text);
        setWordWrap(wrap != Wrap::None);
    }

    QSize sizeHint() const override {
        QTextLayout layout;
        return lay(layout, wordWrap() ? width() : QWIDGETSIZE_MAX);
    }

    int heightForWidth(int width) const override {
        QTextLayout layout;
        return lay(layout, width).height();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QTextLayout layout;
        lay(layout, wordWrap() ? width() : QWIDGETSIZE_MAX);
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        layout.draw(&painter, QPointF(0, 0));
    }

private:
    // Lays the text out in lines no wider than `width` (breaking at the
    // text's line ends, and between words or ideographs when wrapping; a
    // line's continuation under its first character with `keepIndent_`) and
    // returns the size they take.
    QSize lay(QTextLayout& layout, int width) const {
        const QFont font = this->font();
        const int lineSpacing = QFontMetrics(font).lineSpacing();
        const int pitch =
            qBound(lineSpacing * 60 / 100, QFontInfo(font).pixelSize() * 115 / 100 + 1, lineSpacing);
        QString shown = text();
        // A line end after the last line starts no line of its own.
        if (shown.endsWith(u'\n')) shown.chop(1);
        shown.replace(u'\n', QChar::LineSeparator);
        layout.setText(shown);
        layout.setFont(font);
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
        qreal widest = 0;
        int lines = 0;
        qreal indent = 0;  // where the designed line's continuation starts
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) {
            const int start = line.textStart();
            const bool continued = start > 0 && shown.at(start - 1) != QChar::LineSeparator;
            const qreal x = continued ? indent : 0;
            line.setLineWidth(width - x);
            if (keepIndent_) breakAtSpace(line, shown);
            line.setPosition(QPointF(x, lines * pitch));
            if (!continued) indent = keepIndent_ ? line.cursorToX(firstNonSpace(shown, start)) : 0;
            widest = qMax(widest, x + line.naturalTextWidth());
        }
        layout.endLayout();
        return QSize(qCeil(widest), lines == 0 ? 0 : (lines - 1) * pitch + lineSpacing);
    }

    static int firstNonSpace(const QString& text, int from) {
        while (from < text.size() && text.at(from) == u' ') ++from;
        return from;
    }

    // A formula's line wraps between its terms, at the last space that
    // fits, rather than inside a word of ideographs.
    static void breakAtSpace(QTextLine& line, const QString& text) {
        const int start = line.textStart();
        const int end = start + line.textLength();
        if (end >= text.size() || text.at(end - 1) == u' ' || text.at(end - 1) == QChar::LineSeparator)
            return;
        const int space = text.lastIndexOf(u' ', end - 1);
        if (space > firstNonSpace(text, start)) line.setNumColumns(space + 1 - start);
    }

    bool keepIndent_;
};

// Whether the label shows its whole text inside its rectangle: every line
// on one line of its own, or wrapped at its width.
bool fitsInside(const QLabel* label) {
    if (label->wordWrap()) return label->heightForWidth(label->width()) <= label->height();
    const QSize needed = label->sizeHint();
    return needed.width() <= label->width() && needed.height() <= label->height();
}

}  // namespace

QLabel* placeLabel(const QString& text, QRect twips, QWidget* container, Wrap wrap) {
    QLabel* label;
    if (wrap != Wrap::None || text.contains(u'\n')) {
        label = new CaptionText(text, wrap, container);
    } else {
        label = new QLabel(container);
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QRect at = px(twips);
    if (twips.size().isEmpty()) {
        const QSize room(container->width() - at.x(), container->height() - at.y());
        at.setSize(label->sizeHint().boundedTo(room));
        label->setGeometry(at);
        return label;
    }
    label->setGeometry(at);
    const QFont font = largestFitting(label->font(), [label](const QFont& f) {
        label->setFont(f);
        return fitsInside(label);
    });
    label->setFont(font);
    return label;
}

void showWhole(QLabel* label, const QString& text) {
    const int room = label->contentsRect().width();
    const QFont font = largestFitting(windowFont(), [&text, room](const QFont& f) {
        return QFontMetrics(f).horizontalAdvance(text) <= room;
    });
    label->setFont(font);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

}  // namespace vesmira
