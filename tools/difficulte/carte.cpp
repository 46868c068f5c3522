/*
 * Draws the win rates as an image in memory: a title, one panel of coloured cells per skill that
 * has games, and a colour scale below. Headings, cells and the total width all take their
 * horizontal positions from GaucheReglage, so a change there moves them together. CouleurTaux
 * serves both the cells and the scale, which keeps the legend true to the grid. The canvas is
 * sized before anything is drawn, from the number of panels kept.
 */
#include "tools/difficulte/carte.h"

#include "tools/images/police.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zelvik::difficulte {

using images::DessinerTexte;
using images::LargeurTexte;
using images::TCouleur;
using images::TToile;

namespace {

constexpr int Echelle = 2;
constexpr int HauteurTexte = images::HauteurGlyphe * Echelle;
constexpr int LargeurCase = 48;
constexpr int HauteurCase = 26;
constexpr int EcartTypes = 8;     // between the columns of two game types
constexpr int EcartPanneaux = 36; // between the expert's panel and the casual player's
constexpr int Marge = 16;
constexpr int LargeurEtiquettes = 128; // "18" to "15 bonus", right-aligned
constexpr int HautGrille = 120;
// Three game types leave two gaps between them: 12 * 48 + 2 * 8 = 592 pixels.
constexpr int LargeurPanneau = NbReglages * LargeurCase + 2 * EcartTypes;

constexpr TCouleur Fond{250, 250, 246};
constexpr TCouleur Encre{30, 30, 36};
constexpr TCouleur NonMesure{200, 200, 200};
constexpr TCouleur Rouge{196, 40, 40};
constexpr TCouleur Jaune{240, 204, 64};
constexpr TCouleur Vert{36, 150, 72};

// The integer division adds one gap for each game type already passed. With four enemy counts per
// type, setting 4 starts 4 * 48 + 8 = 200 pixels after setting 0.
int GaucheReglage(int panneau, int reglage) {
    return Marge + LargeurEtiquettes + panneau * (LargeurPanneau + EcartPanneaux) +
           reglage * LargeurCase + (reglage / MaxEnnemis) * EcartTypes;
}

void TexteCentre(TToile& toile, int centreX, int haut, const std::string& texte, TCouleur c) {
    DessinerTexte(toile, centreX - LargeurTexte(texte, Echelle) / 2, haut, texte, Echelle, c);
}

// Light text on dark cells, dark text on light ones.
TCouleur EncreSur(TCouleur fond) {
    // The weights add up to 1000, so the result stays on the 0..255 scale of the components. Vert
    // gives 107 and gets white text, Jaune gives 198 and gets dark text.
    const int luminance = (299 * fond.R + 587 * fond.V + 114 * fond.B) / 1000;
    return luminance < 140 ? TCouleur{255, 255, 255} : Encre;
}

void Panneau(TToile& toile, const TMesures& mesures, THabilete h, int panneau) {
    const int gauche = GaucheReglage(panneau, 0);
    TexteCentre(toile, gauche + LargeurPanneau / 2, 46,
                h == THabilete::Expert ? "Expert" : "Occasionnel", Encre);
    for (int t = 0; t < 3; ++t) {
        const int x = GaucheReglage(panneau, t * MaxEnnemis);
        TexteCentre(toile, x + MaxEnnemis * LargeurCase / 2, 72,
                    std::string(NomFrancais(static_cast<TTypeJeu>(t))), Encre);
        // The line stops 4 pixels short at both ends, so that the lines of neighbouring types
        // don't touch.
        toile.Rectangle(x + 4, 90, MaxEnnemis * LargeurCase - 8, 1, Encre);
    }
    for (int r = 0; r < NbReglages; ++r) {
        TexteCentre(toile, GaucheReglage(panneau, r) + LargeurCase / 2, 97,
                    std::to_string(ReglageNumero(r).NbEnnemis), Encre);
    }
    for (int n = 1; n <= NbNiveaux; ++n) {
        for (int r = 0; r < NbReglages; ++r) {
            const TZone z = ZoneCase(panneau, n, r);
            // No rate means no game was counted: the cell is grey with a dash, unlike a rate of 0,
            // which is red with a 0.
            const auto taux = mesures.Bilan(h, n, r).TauxVictoire();
            const TCouleur couleur = taux ? CouleurTaux(*taux) : NonMesure;
            toile.Rectangle(z.X, z.Y, z.Largeur, z.Hauteur, couleur);
            // Adding 0.5 before the cast rounds to the nearest percent: 0.666 shows 67, and 0.996
            // shows 100 although some games were not won.
            TexteCentre(
                toile, z.X + z.Largeur / 2, z.Y + (z.Hauteur - HauteurTexte) / 2,
                taux ? std::to_string(std::clamp(static_cast<int>(*taux * 100 + 0.5), 0, 100))
                     : "-",
                EncreSur(couleur));
        }
    }
}

} // namespace

TCouleur CouleurTaux(double taux) {
    taux = std::clamp(taux, 0.0, 1.0);
    // Each half of the range is stretched to 0..1 for its own mix: 0.25 is halfway from red to
    // yellow, 0.75 halfway from yellow to green, and 0.5 is plain yellow.
    return taux < 0.5 ? images::Melange(Rouge, Jaune, taux * 2)
                      : images::Melange(Jaune, Vert, (taux - 0.5) * 2);
}

TZone ZoneCase(int panneau, int niveau, int reglage) {
    // One pixel of background around each cell keeps neighbours of the same colour apart.
    return {GaucheReglage(panneau, reglage) + 1, HautGrille + (niveau - 1) * HauteurCase + 1,
            LargeurCase - 2, HauteurCase - 2};
}

TToile DessinerCarte(const TMesures& mesures) {
    std::vector<THabilete> panneaux;
    for (THabilete h : Habiletes) {
        if (mesures.Mesuree(h)) {
            panneaux.push_back(h);
        }
    }
    if (panneaux.empty()) {
        // With nothing measured, one grey panel is still drawn; the width below needs at least one
        // panel.
        panneaux.push_back(THabilete::Expert);
    }
    const int nb = static_cast<int>(panneaux.size());
    // The last panel's left edge plus its width and the margin: 144 + 592 + 16 = 752 pixels for
    // one panel, 1380 for two.
    const int largeur = GaucheReglage(nb - 1, 0) + LargeurPanneau + Marge;
    const int basGrille = HautGrille + NbNiveaux * HauteurCase;
    TToile toile(largeur, basGrille + 86, Fond);

    DessinerTexte(toile, Marge, Marge, "Parties gagnées sur 100, par niveau et par réglage",
                  Echelle, Encre);
    DessinerTexte(toile, Marge + LargeurEtiquettes - LargeurTexte("Niveau", Echelle) - 8, 97,
                  "Niveau", Echelle, Encre);
    for (int n = 1; n <= NbNiveaux; ++n) {
        const std::string nom =
            EstNiveauBonus(n) ? std::to_string(n) + " bonus" : std::to_string(n);
        DessinerTexte(toile, Marge + LargeurEtiquettes - LargeurTexte(nom, Echelle) - 8,
                      HautGrille + (n - 1) * HauteurCase + (HauteurCase - HauteurTexte) / 2, nom,
                      Echelle, Encre);
    }
    for (int p = 0; p < nb; ++p) {
        Panneau(toile, mesures, panneaux[static_cast<std::size_t>(p)], p);
    }

    // The scale, under the grid: the colours from 0 to 100 and what the figures across mean.
    const int haut = basGrille + 20;
    const int gauche = Marge + LargeurEtiquettes;
    constexpr int LargeurEchelle = 300;
    for (int x = 0; x < LargeurEchelle; ++x) {
        // Dividing by the width less one makes the last column exactly 1.0, the full green.
        toile.Rectangle(gauche + x, haut, 1, 18, CouleurTaux(x / double(LargeurEchelle - 1)));
    }
    DessinerTexte(toile, gauche - LargeurTexte("0", Echelle) - 8, haut + 2, "0", Echelle, Encre);
    DessinerTexte(toile, gauche + LargeurEchelle + 8, haut + 2, "100", Echelle, Encre);
    DessinerTexte(toile, gauche, haut + 34,
                  "Sous chaque type de jeu, le nombre d'adversaires ; - : non mesuré", Echelle,
                  Encre);
    return toile;
}

} // namespace zelvik::difficulte
