#include "common/widgets/error_box.h"

#include <QMessageBox>

namespace vesmira {

void showInputErrorBox(QWidget* parent) {
    QMessageBox::information(parent, QString::fromUtf8(kInputErrorTitle), QString::fromUtf8(kInputErrorText),
                             QMessageBox::Ok);
}

}  // namespace vesmira
