#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimvane"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Nolt - Brimvane"));
    window.resize(800, 560);
    window.show();
    return app.exec();
}
