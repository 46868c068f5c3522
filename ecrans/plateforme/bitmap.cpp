#include "ecrans/plateforme/bitmap.h"

#include "ecrans/plateforme/entete_bitmap.h"
#include "jeu/chemins.h"
#include "jeu/grille.h"
#include "jeu/niveaux.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <span>
#include <sys/stat.h>

namespace zelvik::ecrans {

namespace {

constexpr std::string_view TexteImpossibleOuvrir = "Impossible d'ouvrir le fichier ";
constexpr std::string_view TexteBitmapIncorrecte = "Image bitmap incorrecte.";

// A picture file of the game is a few kilobytes; anything past this is not one of them.
constexpr std::streamsize TailleFichierMax = 16 * 1024 * 1024;

// The box names the picture as the game does; the error stream says which file it was on disk
// and what was wrong with it.
void Signaler(const std::filesystem::path& chemin, std::string_view nom, std::string_view raison) {
    std::fprintf(stderr, "%s : %.*s\n", chemin.empty() ? std::string(nom).c_str() : chemin.c_str(),
                 static_cast<int>(raison.size()), raison.data());
}

std::optional<QByteArray> LireFichier(const std::filesystem::path& chemin, std::string_view nom) {
    // Opening a FIFO would wait for a writer, a device would never end: only files are read.
    struct stat etat {};
    if (chemin.empty() || ::stat(chemin.c_str(), &etat) != 0) {
        Signaler(chemin, nom, TexteErreurES(chemin.empty() ? ENOENT : errno));
        return std::nullopt;
    }
    if (!S_ISREG(etat.st_mode)) {
        Signaler(chemin, nom, TexteFichierNonOrdinaire(etat.st_mode));
        return std::nullopt;
    }
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier) {
        Signaler(chemin, nom, TexteErreurES(errno));
        return std::nullopt;
    }
    QByteArray octets;
    char tampon[65536];
    while (fichier.read(tampon, sizeof tampon) || fichier.gcount() > 0) {
        octets.append(tampon, static_cast<qsizetype>(fichier.gcount()));
        if (octets.size() > TailleFichierMax) {
            break;
        }
    }
    if (fichier.bad()) {
        return std::nullopt;
    }
    return octets;
}

} // namespace

QImage SansLeNoir(const QImage& image) {
    QImage resultat = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < resultat.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(resultat.scanLine(y));
        for (int x = 0; x < resultat.width(); ++x) {
            if ((ligne[x] & 0x00FFFFFFu) == 0) {
                ligne[x] = 0;
            }
        }
    }
    return resultat.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void TBitmap::Prendre(const QImage& image) {
    PrendreOpaque(image);
    transparente_ = SansLeNoir(opaque_);
}

void TBitmap::PrendreOpaque(const QImage& image) {
    opaque_ = image.convertToFormat(QImage::Format_RGB32);
    transparente_ = QImage();
}

bool TBitmap::ChargerOctets(const QByteArray& octets) {
    // Only the bitmap decoder: a file that merely looks like another picture format is refused.
    QImage image;
    if (!octets.startsWith("BM") || !image.loadFromData(octets, "BMP") || image.isNull()) {
        return false;
    }
    Prendre(image);
    return true;
}

bool TBitmap::ChargerRessource(const QString& nom) {
    QFile ressource(nom);
    if (!ressource.open(QIODevice::ReadOnly)) {
        return false;
    }
    return ChargerOctets(ressource.readAll());
}

std::optional<std::string> TBitmap::Charger(std::string_view nom,
                                            const std::filesystem::path& base) {
    const auto chemin = ResoudreChemin(nom, base);
    const auto octets = LireFichier(chemin, nom);
    if (!octets) {
        return std::string(TexteImpossibleOuvrir) + std::string(nom) + ".";
    }
    // Every picture of the data folder is one cell.
    if (octets->size() > TailleFichierMax ||
        !EnteteBitmapCoherente(std::as_bytes(std::span(octets->constData(), octets->size())),
                               TailleCase, TailleCase) ||
        !ChargerOctets(*octets)) {
        Signaler(chemin, nom, TexteBitmapIncorrecte);
        return std::string(TexteBitmapIncorrecte);
    }
    return std::nullopt;
}

} // namespace zelvik::ecrans
