#include "common/widgets/error_box.h"

#include <QMessageBox>

namespace vesmira {

void showInputErrorBox(QWidget* parent, const char* text) {
    QMessageBox::information(parent, QString::fromUtf8(kInputErrorTitle), QString::fromUtf8(text),
                             QMessageBox::Ok);
}

}  // namespace vesmira
