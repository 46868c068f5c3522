// zelvik-icones ICONE.bmp PETITE.png GRANDE.png
// Writes the program icon as PNG at its own size and at four times its size, pixel for pixel,
// with its black shown as see-through, as on every icon of the game.
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage : zelvik-icones ICONE.bmp PETITE.png GRANDE.png\n");
        return 2;
    }
    QImage icone(QString::fromLocal8Bit(argv[1]));
    if (icone.isNull()) {
        std::fprintf(stderr, "zelvik-icones : image illisible : %s\n", argv[1]);
        return 1;
    }
    icone = icone.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < icone.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(icone.scanLine(y));
        for (int x = 0; x < icone.width(); ++x) {
            if ((ligne[x] & 0xFFFFFF) == 0) {
                ligne[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    const QImage grande = icone.scaled(icone.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!icone.save(QString::fromLocal8Bit(argv[2]), "PNG") ||
        !grande.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "zelvik-icones : écriture impossible\n");
        return 1;
    }
    return 0;
}
