// rurad_screenshot <file.png> [seconds]: waits until the screen of the display
// in DISPLAY shows something and has stopped changing (a program finished
// drawing its window), then saves the whole screen. Gives up waiting after the
// seconds (30 by default) and saves what is there.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace {

bool Vazia(const QImage &imagem)
{
    const QRgb fundo = imagem.pixel(0, 0);
    for (int y = 0; y < imagem.height(); y += 8)
        for (int x = 0; x < imagem.width(); x += 8)
            if (imagem.pixel(x, y) != fundo)
                return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: rurad_screenshot <file.png> [seconds]\n");
        return 2;
    }
    const int limite = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() * 1000 : 30000;
    QScreen *tela = QGuiApplication::primaryScreen();
    QImage anterior;
    QImage atual;
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < limite) {
        atual = tela->grabWindow(0).toImage();
        if (!Vazia(atual) && atual == anterior)
            break;
        anterior = atual;
        QThread::msleep(1000);
    }
    if (!atual.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "rurad_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
