#include "common/widgets/date_picker.h"

#include <QLineEdit>

#include "common/dates.h"
#include "pages/other/deposit_page.h"
#include "pages/other/late_fee_page.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

using DatePickerTest = WindowTest;

// Whether the field shows its whole text: with the cursor after the last
// character, the line has not scrolled its first characters out of view and
// the cursor is still inside the field.
bool showsWhole(QLineEdit* field) {
    field->setCursorPosition(0);
    field->grab();  // a line edit settles its scrolling when it paints
    const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    field->setCursorPosition(field->text().size());
    field->grab();
    const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    const int width = qRound(QFontMetricsF(field->font()).horizontalAdvance(field->text()));
    return start + width <= end && end < field->contentsRect().right();
}

TEST_F(DatePickerTest, EveryDateReadableWhole) {
    // The pages lay out their pickers when first shown.
    window->showPage(8);
    auto* deposit = window->depositPage();
    window->showPage(6);
    auto* lateFee = static_cast<LateFeePage*>(window->page(6));
    DatePicker* pickers[] = {deposit->DTP8[0], deposit->DTP8[1], lateFee->DTP6[0], lateFee->DTP6[1]};
    for (DatePicker* picker : pickers) {
        auto* field = picker->findChild<QLineEdit*>();
        for (QDate date : {QDate(2008, 2, 24), QDate(1601, 1, 1), QDate(9999, 12, 31), QDate(2888, 8, 28),
                           QDate(2000, 10, 20)}) {
            const QSignalBlocker quiet(picker);  // no calculation, no message
            picker->setDate(date);
            EXPECT_TRUE(showsWhole(field))
                << picker->parentWidget()->metaObject()->className() << ' ' << qPrintable(field->text());
        }
    }
    // The wide pickers of the fee page keep the box font.
    EXPECT_EQ(lateFee->DTP6[0]->font().pointSizeF(), 10.5);
}

TEST_F(DatePickerTest, DayNumbersAgreeWithQDate) {
    for (std::int64_t day = *dayNumber(kEarliestDate); day <= *dayNumber(kLatestDate); day += 97) {
        const QDate date = QDate::fromJulianDay(day);
        ASSERT_EQ(calendarDate(day), (CalendarDate{date.year(), date.month(), date.day()})) << day;
    }
}

}  // namespace
}  // namespace vesmira
