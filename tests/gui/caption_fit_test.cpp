#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/widgets/box_font.h"
#include "pages/calculator_page.h"
#include "pages/income/statistics_panel.h"
#include "tests/case_name.h"
#include "tests/gui/page_fixture.h"

namespace vesmira {
namespace {

// Every caption of the window with its designed rectangle in twips, by page
// (-1: the statistics panel of the wages page) and first line. A size of 0
// is a caption that sizes itself to its text.
const std::map<std::pair<int, QString>, QRect>& designedCaptions() {
    static const std::map<std::pair<int, QString>, QRect> captions{
        {{0, "月实际收入额："}, {480, 600, 1335, 255}},
        {{0, "应减除费用额："}, {480, 1200, 1455, 255}},
        {{0, "应纳所得税额："}, {480, 1800, 1455, 255}},
        {{0, "计算公式： "}, {480, 2400, 5535, 1290}},
        {{-1, "操作提示：     "}, {4440, 1680, 1335, 1695}},
        {{1, "纳税年度收入总额： "}, {240, 480, 1710, 180}},
        {{1, "成本： "}, {1320, 840, 615, 180}},
        {{1, "费用： "}, {1320, 1320, 630, 180}},
        {{1, "损失： "}, {1320, 1800, 630, 180}},
        {{1, "应纳税额： "}, {960, 2280, 990, 180}},
        {{1, "计算公式： "}, {240, 2760, 5520, 1140}},
        {{2, "纳税年度收入总额： "}, {240, 480, 1710, 180}},
        {{2, "月允许减除费用额： "}, {240, 1080, 1710, 180}},
        {{2, "月份数： "}, {1125, 1680, 810, 180}},
        {{2, "应纳税额： "}, {960, 2280, 990, 180}},
        {{2, "计算公式： "}, {240, 2760, 5520, 1140}},
        {{3, "每次收入额："}, {240, 360, 1095, 255}},
        {{3, "应纳税额："}, {480, 1680, 975, 255}},
        {{3, "计算公式： "}, {240, 2160, 5775, 1575}},
        {{4, "转让财产收入额："}, {240, 360, 1440, 180}},
        {{4, "财产原值："}, {720, 840, 900, 180}},
        {{4, "合理费用："}, {720, 1320, 900, 180}},
        {{4, "应纳税额："}, {720, 1800, 900, 180}},
        {{4, "计算公式： "}, {360, 2520, 5340, 1020}},
        {{5, "每月收入额："}, {360, 600, 1095, 255}},
        {{5, "应纳税额："}, {480, 1320, 975, 255}},
        {{5, "计算公式： "}, {480, 2400, 2895, 975}},
        {{6, "应纳税额："}, {480, 360, 0, 0}},
        {{6, "届满之日："}, {480, 840, 0, 0}},
        {{6, "实缴之日："}, {480, 1320, 0, 0}},
        {{6, "滞纳天数："}, {480, 1800, 0, 0}},
        {{6, "滞纳金额："}, {480, 2280, 0, 0}},
        {{6, "金额合计："}, {480, 2760, 0, 0}},
        {{6, "计算公式：滞纳金额=应纳税额×滞纳天数×滞纳金率"}, {480, 3240, 0, 0}},
        {{7, "变 量 A ："}, {480, 600, 900, 180}},
        {{7, "变 量 B ："}, {480, 1080, 900, 180}},
        {{7, "换算公式："}, {480, 1560, 900, 180}},
        {{7, "换算结果："}, {480, 2040, 900, 180}},
        {{7, "使用提示：  换算公式支持的计算符号有加“+”、减“-”、"}, {480, 2640, 4860, 900}},
        {{8, "存款本金："}, {480, 360, 0, 0}},
        {{8, "存取日期："}, {480, 840, 0, 0}},
        {{8, "存款天数："}, {480, 1320, 0, 0}},
        {{8, "存款利率："}, {480, 1800, 0, 0}},
        {{8, "存款利息："}, {480, 2280, 0, 0}},
        {{8, "利 息 税："}, {480, 2760, 0, 0}},
        {{8, "本息合计："}, {480, 3240, 0, 0}},
        {{8,
          "    "
          "整存整取的只要知道利率可用本软件的万能换算器轻松算出，零存整取、存本取息、通知存款的形式目前很少用"
          "到，活期存折的利息采用余额乘天数按季累加后的积数和乘上日利率得到，本软件不再提供。"},
         {4560, 1080, 1380, 2580}},
    };
    return captions;
}

// The captions wrapped at their label's width: the design's paragraphs and
// the formulas of the business and contract pages, whose long line goes on
// under its indent; every other caption shows each of its lines on one line.
bool isParagraph(int page, const QString& firstLine) {
    return (page == -1 && firstLine.startsWith(QStringLiteral("操作提示"))) ||
           ((page == 1 || page == 2) && firstLine.startsWith(QStringLiteral("计算公式"))) ||
           (page == 8 && firstLine.startsWith(QStringLiteral("    整存整取")));
}

// Antialiasing leaves a faint fringe (under a tenth of full ink) a pixel
// beyond a glyph's outline; what is drawn at a quarter of full ink or more
// is what a reader sees.
constexpr int kInk = 64;

// Where the label draws: the bounding box of what it paints when it is given
// far more room than its own (the text then lies as it would without any
// rectangle to cut it), relative to the label.
QRect inkGivenRoom(QLabel* label, bool paragraph) {
    const QRect own = label->geometry();
    const QSize room(paragraph ? own.width() : own.width() * 4, own.height() * 4);
    label->resize(room);
    QImage image(room, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    label->setGeometry(own);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= kInk) ink |= QRect(x, y, 1, 1);
    return ink;
}

void expectCaptionFits(QLabel* label, int page) {
    const QString firstLine = label->text().section(u'\n', 0, 0);
    SCOPED_TRACE(QStringLiteral("page %1, caption \"%2\"").arg(page).arg(firstLine).toStdString());
    const auto designed = designedCaptions().find({page, firstLine});
    ASSERT_NE(designed, designedCaptions().end()) << "a caption without its designed rectangle";
    const QRect twips = designed->second;
    // No growth: the designed rectangle, or the text's own size where the
    // design sizes the caption to its text.
    if (twips.size().isEmpty()) {
        EXPECT_EQ(label->pos(), QPoint(px(twips.x()), px(twips.y())));
    } else {
        expectPlace(label, twips);
    }
    // Not cut by the page's border.
    const QWidget* container = label->parentWidget();
    EXPECT_TRUE(container->rect().adjusted(2, 2, -2, -2).contains(label->geometry()))
        << "label " << label->geometry().x() << ',' << label->geometry().y() << ' ' << label->width() << 'x'
        << label->height() << " in " << container->width() << 'x' << container->height();
    // No line wraps: only the designed paragraphs do.
    const bool paragraph = isParagraph(page, firstLine);
    EXPECT_EQ(label->wordWrap(), paragraph);
    // No cut: everything the label draws lies inside it even when it could draw further.
    const QRect ink = inkGivenRoom(label, paragraph);
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_TRUE(label->rect().contains(ink))
        << "ink " << ink.x() << ',' << ink.y() << ' ' << ink.width() << 'x' << ink.height() << " in "
        << label->width() << 'x' << label->height() << " at " << label->font().pointSizeF() << " pt";
}

using CaptionFitTest = WindowTest;

TEST_F(CaptionFitTest, EveryCaptionShowsEachLineWholeInsideItsRectangle) {
    // The fonts of the README's package list are installed; the design's face stands in for SimSun.
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("AR PL UMing CN"));
    int seen = 0;
    for (int k = 0; k < kPageCount; ++k) {
        window->showPage(k);
        CalculatorPage* page = window->page(k);
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;  // the wages page's evaluated amount
            const bool panel = label->parentWidget() != page;
            expectCaptionFits(label, panel ? -1 : k);
            ++seen;
        }
        if (k == kWagesPageIndex) {
            QLabel* hint = wages().statisticsPanel()->Labsd0_4;
            expectCaptionFits(hint, -1);
            ++seen;
        }
    }
    EXPECT_EQ(seen, int(designedCaptions().size()));
}

// The rows of ink a label draws, top to bottom, each as the box of its ink.
std::vector<QRect> inkLines(QLabel* label) {
    QImage image(label->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    std::vector<QRect> lines;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        QRect row;
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= kInk) row |= QRect(x, y, 1, 1);
        if (row.isEmpty()) {
            inLine = false;
        } else if (inLine) {
            lines.back() |= row;
        } else {
            lines.push_back(row);
            inLine = true;
        }
    }
    return lines;
}

struct FormulaCaptionCase {
    std::string name;
    int page;
};

class FormulaCaption : public WindowTest, public testing::WithParamInterface<FormulaCaptionCase> {};

TEST_P(FormulaCaption, LongLineWrapsAtNinePointsUnderItsIndent) {
    // State: the page shown, its formula caption of four designed lines.
    window->showPage(GetParam().page);
    CalculatorPage* page = window->page(GetParam().page);
    QLabel* formula = nullptr;
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("计算公式"))) formula = label;
    ASSERT_NE(formula, nullptr);

    // Expectation: the window's size, not a smaller one; the formula's line
    // on two lines, the second under the first's indent, not at the
    // caption's left edge.
    EXPECT_EQ(formula->font().pointSizeF(), windowFont().pointSizeF());
    const std::vector<QRect> lines = inkLines(formula);
    ASSERT_EQ(lines.size(), 5u);
    const int em = QFontInfo(formula->font()).pixelSize();
    // (A full-width bracket's ink starts well right of its pen.)
    EXPECT_GE(lines[2].left(), lines[1].left() - 1);
    EXPECT_LT(lines[2].left(), lines[1].left() + em);
    EXPECT_GT(lines[2].left(), lines[0].left() + em);

    // Expectation: inside the page's frame, clear of every other control.
    EXPECT_TRUE(page->rect().adjusted(2, 2, -2, -2).contains(formula->geometry()));
    EXPECT_LT(formula->y() + lines.back().bottom(), page->height() - 2);
    for (QWidget* other : page->findChildren<QWidget*>()) {
        if (other == formula || other->parentWidget() != page || !other->isVisibleTo(page)) continue;
        EXPECT_FALSE(other->geometry().intersects(formula->geometry())) << other->metaObject()->className();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, FormulaCaption,
                         testing::Values(FormulaCaptionCase{"Business", 1},
                                         FormulaCaptionCase{"Contract", 2}),
                         caseName<FormulaCaptionCase>);

}  // namespace
}  // namespace vesmira
