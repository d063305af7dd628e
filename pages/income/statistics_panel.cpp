/*
 * Builds the statistics panel: a hidden, borderless frame over the wages page with a wrapping text
 * view, a usage hint and the clear and back buttons. Apart from reporting pointer moves over its
 * own surface through surfaceHovered, it has no behaviour; the wages page fills the view and
 * connects the buttons.
 */
#include "pages/income/statistics_panel.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "common/widgets/box_font.h"
#include "common/widgets/caption_label.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/surface_hover.h"
#include "common/widgets/twips.h"

namespace vesmira {

StatisticsPanel::StatisticsPanel(QWidget* page)
    : QFrame(page),
      Textsd0_3(new QPlainTextEdit(this)),
      Labtj{new FlatButton(QStringLiteral("清零(&K)"), {4575, 345}, this),
            new FlatButton(QStringLiteral("返回(&B)"), {4575, 945}, this)} {
    setGeometry(px(120), px(240), px(6015), px(3615));
    setFrameShape(QFrame::NoFrame);
    // Covers the page's own controls, in the page's own colour.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // With tracking on, plain pointer moves without a pressed button reach mouseMoveEvent, and so
    // reach surfaceHovered.
    setMouseTracking(true);

    Textsd0_3->setGeometry(px(240), px(240), px(3855), px(3135));
    Textsd0_3->setFont(boxFont());
    // Long lines wrap at the box's width; the scroll bar is always there.
    Textsd0_3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Textsd0_3->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A tab stop is eight widths of the digit 0 in the box font, so the TAB-separated rows line up
    // in columns.
    Textsd0_3->setTabStopDistance(QFontMetricsF(Textsd0_3->font()).horizontalAdvance(QLatin1Char('0')) * 8);

    Labsd0_4 = placeLabel(QStringLiteral("操作提示：     \n     如果你的个人所得税申报表是用 "
                                         "EXCEL制作的，那么你可以将左边结果直接复制到 EXCEL表格中。"),
                          {4440, 1680, 1335, 1695}, this, Wrap::Paragraph);
    // The panel starts hidden; the wages page's statistics button shows it.
    hide();
}

void StatisticsPanel::mouseMoveEvent(QMouseEvent* event) {
    if (overOwnSurface(this, event)) emit surfaceHovered();
}

}  // namespace vesmira
