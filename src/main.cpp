#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Tolvex");
    window.resize(1024, 738);
    window.show();
    return app.exec();
}
