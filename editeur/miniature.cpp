#include "editeur/miniature.h"

#include <QPainter>

#include <algorithm>

namespace zelvik::editeur {

namespace {

QImage Reduite(const QImage& image, int cote) {
    if (image.isNull()) {
        return {};
    }
    return image.scaled(cote, cote, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QPoint Coin(TPosition p, int cote) {
    return {p.X * cote, p.Y * cote};
}

} // namespace

TImagesMiniature ReduireImages(const std::array<QImage, NbTypesCase>& cases, const QImage& cadeau,
                               const QImage& joueur, int cote) {
    TImagesMiniature images;
    images.Cote = std::max(1, cote);
    for (std::size_t kind = 0; kind < cases.size(); ++kind) {
        images.Cases[kind] = Reduite(cases[kind], images.Cote);
    }
    images.Cadeau = Reduite(cadeau, images.Cote);
    images.Joueur = Reduite(joueur, images.Cote);
    return images;
}

QImage Miniature(const TNiveau& niveau, const TImagesMiniature& images) {
    const int cote = std::max(1, images.Cote);
    QImage miniature(NbColonnesVisibles * cote, NbLignesVisibles * cote,
                     QImage::Format_ARGB32_Premultiplied);
    miniature.fill(Qt::black);
    QPainter peintre(&miniature);
    for (int x = 0; x < NbColonnesVisibles; ++x) {
        for (int y = 0; y < NbLignesVisibles; ++y) {
            const TTypeCase kind = niveau.Plan(x, y);
            const QRect cellule(x * cote, y * cote, cote, cote);
            if (kind >= NbTypesCase) {
                peintre.fillRect(cellule, Qt::red);
            } else if (!images.Cases[kind].isNull()) {
                peintre.drawImage(cellule.topLeft(), images.Cases[kind]);
            }
        }
    }
    const auto poser = [&](TPosition p, const QImage& image) {
        if (EstVisible(p.X, p.Y) && !image.isNull()) {
            peintre.drawImage(Coin(p, cote), image);
        }
    };
    for (int j = 1; j <= std::min<int>(niveau.NbCadeaux, MaxCadeaux); ++j) {
        poser(niveau.Cadeaux[j], images.Cadeau);
    }
    poser(niveau.DepartJoueur, images.Joueur);
    return miniature;
}

} // namespace zelvik::editeur
