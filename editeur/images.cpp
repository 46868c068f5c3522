/*
 * Loads the pictures once and afterwards only draws them. Charger fills the cells first, then the
 * gift, the figures' frames, the shrunk copies and the two built-in pictures; the drawing methods
 * read what it stored and paint it at the corner the caller gives. Each picture that fails to load
 * is replaced there and then, so drawing never has to deal with a load error. A kind outside the
 * known range becomes the warning square for a cell, and counts as tcVide when it is the cell
 * under a figure.
 */
#include "editeur/images.h"

#include "jeu/sprites.h"

#include <QPainter>

namespace zelvik::editeur {

namespace {

// Stand-ins for missing pictures: a colour a designer can still tell apart.
constexpr std::array<QRgb, NbTypesCase> CouleursDeSecours = {
    0xFF8B4513, 0xFF87CEEB, 0xFF696969, 0xFF000000, 0xFFDAA520, 0xFFA0522D, 0xFFBC8F8F, 0xFFBC8F8F,
    0xFF808080, 0xFF1E90FF, 0xFFC0C0C0, 0xFFB8860B, 0xFFCD853F, 0xFFEEE8AA, 0xFFD2B48C,
};

QImage Uni(QColor couleur) {
    QImage image(TailleCase, TailleCase, QImage::Format_ARGB32_Premultiplied);
    image.fill(couleur);
    return image;
}

// A loaded picture in the form it is drawn in, or the stand-in; remembers the first failure.
QImage Charge(std::string_view nom, const std::filesystem::path& base, bool transparente,
              QImage secours, std::optional<std::string>& erreur) {
    ecrans::TBitmap bitmap;
    if (auto echec = bitmap.Charger(nom, base)) {
        if (!erreur) {
            erreur = echec;
        }
        return secours;
    }
    // Cells are asked for opaque, since they fill their square; the gift and the figures are asked
    // for see-through so that the cell under them shows.
    return transparente ? bitmap.Transparente() : bitmap.Opaque();
}

// A kind no picture stands for: the level is damaged there.
const QImage& CaseInconnue() {
    // Built on the first call and kept for the whole run, which is what makes returning a
    // reference valid. In a 40-pixel cell the cross runs from 4 to 35 on both axes.
    static const QImage image = [] {
        QImage carre = Uni(QColor(255, 0, 255));
        QPainter peintre(&carre);
        peintre.setPen(QPen(Qt::black, 3));
        peintre.drawLine(4, 4, TailleCase - 5, TailleCase - 5);
        peintre.drawLine(TailleCase - 5, 4, 4, TailleCase - 5);
        return carre;
    }();
    return image;
}

// A picture built into the program, a square of `secours` should it be missing.
QImage Integree(const QString& ressource, QColor secours) {
    ecrans::TBitmap bitmap;
    // A failure here shows only as the plain square: it doesn't reach the text Charger returns.
    return bitmap.ChargerRessource(ressource) ? bitmap.Opaque() : Uni(secours);
}

// Both -1 and 15 come out as tcVide, so the cast is made only on a number that has an enumerator.
TTypeCase KindValide(int kind) {
    return kind >= 0 && kind < NbTypesCase ? static_cast<TTypeCase>(kind) : tcVide;
}

} // namespace

std::optional<std::string> ImagesEditeur::Charger(const std::filesystem::path& base) {
    std::optional<std::string> erreur;
    for (std::size_t kind = 0; kind < cases_.size(); ++kind) {
        cases_[kind] =
            Charge(ecrans::FichiersCases[kind], base, false, Uni(CouleursDeSecours[kind]), erreur);
    }
    QImage boite(TailleCase, TailleCase, QImage::Format_ARGB32_Premultiplied);
    boite.fill(Qt::transparent);
    // The unnamed painter ends with this statement, so nothing is still painting on the image when
    // it is handed to Charge. The 20-pixel square leaves 10 pixels on each side of a 40-pixel
    // cell.
    QPainter(&boite).fillRect(10, 10, 20, 20, QColor(240, 160, 0));
    cadeau_ = Charge(ecrans::FichierCadeau, base, true, boite, erreur);
    QImage silhouette(TailleCase, TailleCase, QImage::Format_ARGB32_Premultiplied);
    silhouette.fill(Qt::transparent);
    QPainter(&silhouette).fillRect(12, 4, 16, 32, QColor(0, 200, 0));
    for (int n = 0; n < ecrans::NbSprites; ++n) {
        sprites_[static_cast<std::size_t>(n)] =
            Charge(ecrans::FichierSprite(n), base, true, silhouette, erreur);
    }
    const auto reduire = [](const QImage& image) {
        return image.scaled(TailleCaseMiniature, TailleCaseMiniature, Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
    };
    // Runs one past the last kind on purpose: Case(NbTypesCase) returns the warning square, which
    // lands in the extra last entry. The cells must already be loaded, since these are copies of
    // them.
    for (int kind = 0; kind <= NbTypesCase; ++kind) {
        petites_[static_cast<std::size_t>(kind)] = reduire(Case(kind));
    }
    petitCadeau_ = reduire(cadeau_);
    feu_ = Integree(QStringLiteral(":/feu.bmp"), QColor(255, 90, 0));
    porteOuverte_ = Integree(QStringLiteral(":/porteouv.bmp"), QColor(20, 20, 20));
    return erreur;
}

void ImagesEditeur::DessinerFeu(QPainter& peintre, QPoint coin) const {
    peintre.drawImage(coin, feu_);
}

void ImagesEditeur::DessinerPorteOuverte(QPainter& peintre, QPoint coin) const {
    peintre.drawImage(coin, porteOuverte_);
}

// A negative or too large kind falls back on the last entry, the shrunk warning square, so the
// list of levels marks damage the same way as the grid.
const QImage& ImagesEditeur::PetiteCase(int kind) const {
    return petites_[kind >= 0 && kind < NbTypesCase ? static_cast<std::size_t>(kind)
                                                    : petites_.size() - 1];
}

const QImage& ImagesEditeur::Case(int kind) const {
    if (kind < 0 || kind >= NbTypesCase) {
        return CaseInconnue();
    }
    return cases_[static_cast<std::size_t>(kind)];
}

void ImagesEditeur::DessinerCase(QPainter& peintre, QPoint coin, int kind) const {
    peintre.drawImage(coin, Case(kind));
}

void ImagesEditeur::DessinerCadeau(QPainter& peintre, QPoint coin) const {
    peintre.drawImage(coin, cadeau_);
}

// kindSous only selects the frame; the cell itself is not drawn. A frame number beyond the array
// gives a null image, which the painter skips.
QImage ImagesEditeur::Figure(bool joueur, int kindSous) const {
    // The frame the game itself gives a figure standing still in that cell.
    const std::uint8_t numero = IndiceSprite(joueur, false, KindValide(kindSous), 0);
    return numero < sprites_.size() ? sprites_[numero] : QImage();
}

void ImagesEditeur::DessinerJoueur(QPainter& peintre, QPoint coin, int kindSous) const {
    peintre.drawImage(coin, Figure(true, kindSous));
}

// The figure goes first so that its number lies on top. With a 40-pixel cell at x = 80, the disc
// covers x 105 to 119, flush with the top right corner. The save and restore pair gives the caller
// back its pen, brush, font and smoothing.
void ImagesEditeur::DessinerEnnemi(QPainter& peintre, QPoint coin, int kindSous, int numero) const {
    peintre.drawImage(coin, Figure(false, kindSous));
    const QRect pastille(coin.x() + TailleCase - 15, coin.y(), 15, 15);
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(Qt::black, 1));
    peintre.setBrush(QColor(255, 255, 255));
    peintre.drawEllipse(pastille);
    QFont police = peintre.font();
    police.setPixelSize(11);
    police.setBold(true);
    peintre.setFont(police);
    peintre.setPen(QColor(200, 0, 0));
    peintre.drawText(pastille, Qt::AlignCenter, QString::number(numero));
    peintre.restore();
}

} // namespace zelvik::editeur
