// The floor under the application's start-up: a toolkit process that shows an empty main window
// and closes it as soon as its event loop runs.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
