#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "pages/calculator_page.h"
#include "pages/income/statistics_panel.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

// The access letters the flat buttons draw: 计算(&S), 统计(&T), 清零(&K), 返回(&B).
constexpr Qt::Key kAccessLetters[] = {Qt::Key_S, Qt::Key_T, Qt::Key_K, Qt::Key_B};

QString shownText(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* view = qobject_cast<QPlainTextEdit*>(box)) return view->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
    return qobject_cast<QAbstractSpinBox*>(box)->text();
}

class AltLettersTest : public WindowTest {
protected:
    // Alt and each access letter, pressed as the keyboard sends them to the
    // box that has the focus, leave its text as it was.
    void expectAltLettersTypeNothing(QWidget* box, const QString& where) {
        SCOPED_TRACE(where.toStdString());
        box->setFocus();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        const QString before = shownText(box);
        expectNoMessageBox([focused] {
            for (Qt::Key letter : kAccessLetters) QTest::keyClick(focused, letter, Qt::AltModifier);
        });
        EXPECT_EQ(shownText(box), before);
    }

    // The boxes of a page that take typing: text boxes, date pickers, the formula box.
    static QList<QWidget*> boxesOf(QWidget* page) {
        QList<QWidget*> boxes;
        for (QWidget* child : page->findChildren<QWidget*>()) {
            const bool ownBox =
                qobject_cast<QAbstractSpinBox*>(child) || qobject_cast<QComboBox*>(child) ||
                (qobject_cast<QLineEdit*>(child) && !qobject_cast<QAbstractSpinBox*>(child->parent()) &&
                 !qobject_cast<QComboBox*>(child->parent()));
            if (ownBox && child->isEnabled() && child->isVisible()) boxes.append(child);
        }
        return boxes;
    }
};

TEST_F(AltLettersTest, NoBoxOnAnyPageTakesAnAccessLetter) {
    for (int k = 0; k < kPageCount; ++k) {
        window->showPage(k);
        const QList<QWidget*> boxes = boxesOf(window->page(k));
        EXPECT_FALSE(boxes.isEmpty());
        for (QWidget* box : boxes) {
            // A box with text and one without: the letter is never appended.
            expectAltLettersTypeNothing(box, QStringLiteral("page %1, %2 \"%3\"")
                                                 .arg(k)
                                                 .arg(box->metaObject()->className())
                                                 .arg(shownText(box)));
            if (auto* line = qobject_cast<QLineEdit*>(box); line && !line->isReadOnly()) {
                line->clear();
                expectAltLettersTypeNothing(box, QStringLiteral("page %1, empty box").arg(k));
            }
        }
    }
}

TEST_F(AltLettersTest, StatisticsViewTakesNoAccessLetter) {
    enterAmount("5000");
    click(wages().Labtj[2]);  // 统计(&T)
    QPlainTextEdit* view = wages().statisticsPanel()->Textsd0_3;
    ASSERT_TRUE(view->isVisible());
    expectAltLettersTypeNothing(view, QStringLiteral("statistics view"));
    // The panel's buttons stay where they were: only a click runs them.
    EXPECT_TRUE(wages().Frametj->isVisible());
    EXPECT_NE(view->toPlainText(), QString());
}

TEST_F(AltLettersTest, AccessLetterRunsNoCommand) {
    // Given an amount typed in the wages page,
    amountBox()->setFocus();
    QTest::keyClicks(amountBox(), "5000");
    // Alt+S computes nothing, Alt+T opens no statistics: only a click does.
    QTest::keyClick(amountBox(), Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(amountBox(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(amountBox()->text(), QStringLiteral("5000"));
    EXPECT_EQ(resultBox()->text(), QString());
    EXPECT_EQ(wages().Frametj, nullptr);
    EXPECT_EQ(window->wageLedger().tjText(), "");
}

TEST_F(AltLettersTest, MenusKeepTheirAltLetters) {
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    const Qt::Key letters[] = {Qt::Key_I, Qt::Key_O, Qt::Key_H};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(menus[i]->text().toStdString());
        // Given the focus in a box with text,
        amountBox()->setFocus();
        QTest::keyClicks(amountBox(), "12");
        // Alt and the menu's letter open that menu and type nothing.
        QTest::keyClick(amountBox(), letters[i], Qt::AltModifier);
        QMenu* menu = menus[i]->menu();
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        menu->hide();
        EXPECT_EQ(amountBox()->text(), QStringLiteral("12"));
        amountBox()->clear();
    }
}

}  // namespace
}  // namespace vesmira
