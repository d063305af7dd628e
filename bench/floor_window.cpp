// The least a Qt 6 program can show: one CJK label in a main window. The
// start-up benchmark measures the window against it.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("工资、薪金所得")));
    window.show();
    return app.exec();
}
