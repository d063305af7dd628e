#include "pages/income/statistics_panel.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "app/flat_button.h"
#include "common/box_font.h"
#include "common/twips.h"

namespace vesmira {

StatisticsPanel::StatisticsPanel(QWidget* page)
    : QFrame(page),
      Textsd0_3(new QPlainTextEdit(this)),
      Labsd0_4(new QLabel(QStringLiteral("操作提示：     \n     如果你的个人所得税申报表是用 "
                                         "EXCEL制作的，那么你可以将左边结果直接复制到 EXCEL表格中。"),
                          this)),
      Labtj{new FlatButton(QStringLiteral("清零(&K)"), {4575, 345}, {4440, 240}, this),
            new FlatButton(QStringLiteral("返回(&B)"), {4575, 945}, {4440, 840}, this)} {
    setGeometry(px(120), px(240), px(6015), px(3615));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);  // covers the page's own controls
    setMouseTracking(true);

    Textsd0_3->setGeometry(px(240), px(240), px(3855), px(3135));
    Textsd0_3->setFont(boxFont());
    Textsd0_3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Textsd0_3->setLineWrapMode(QPlainTextEdit::NoWrap);
    Textsd0_3->setTabStopDistance(QFontMetricsF(Textsd0_3->font()).horizontalAdvance(QLatin1Char(' ')) * 8);

    Labsd0_4->setGeometry(px(4440), px(1680), px(1335), px(1695));
    Labsd0_4->setWordWrap(true);
    Labsd0_4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hide();
}

void StatisticsPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!childAt(event->position().toPoint())) emit surfaceHovered();
}

}  // namespace vesmira
