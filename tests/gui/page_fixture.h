#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "common/widgets/twips.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {

// The window showing page `kIndex`, reached as the page class `Page`.
template <typename Page, int kIndex>
class PageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->showPage(kIndex);
        page = qobject_cast<Page*>(window->page(kIndex));
        ASSERT_NE(page, nullptr);
    }

    // Replaces a box's text by typing, as the user would: Latin letters,
    // digits and signs as keystrokes, Chinese characters committed by the
    // input method.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(box, c.toLatin1());
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QCoreApplication::sendEvent(box, &commit);
            }
        }
    }

    // Enter in a box, which must not open a message box.
    static void pressEnter(QLineEdit* box) {
        box->setFocus();
        expectNoMessageBox([box] { QTest::keyClick(box, Qt::Key_Return); });
    }

    // Enter in a box, which must open a message box: it is recorded and closed with OK.
    static SeenBox errorOnEnter(QLineEdit* box) {
        box->setFocus();
        return closeMessageBox([box] { QTest::keyClick(box, Qt::Key_Return); });
    }

    // A click on "计算(&S)", which must not open a message box.
    void clickCalculate() {
        expectNoMessageBox([this] { click(page->Labjs); });
    }

    // A click on "计算(&S)", which must open a message box.
    SeenBox errorOnClick() {
        return closeMessageBox([this] { click(page->Labjs); });
    }

    // The widget of the window that holds the focus, or gets it back when the
    // window is active again after a closed message box.
    QWidget* focused() { return window->focusWidget(); }

    Page* page = nullptr;
};

// The input error box of the calculate procedures, as the user saw it.
inline void expectInputErrorBox(const SeenBox& seen) {
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("提示"));
    EXPECT_EQ(seen.text, QStringLiteral("输入数据不完整，请重输......"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, 1);
}

// A box at its designed place in twips.
inline void expectPlace(const QWidget* control, QRect twips) {
    EXPECT_EQ(control->geometry(), QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())))
        << control->metaObject()->className();
}

}  // namespace vesmira
