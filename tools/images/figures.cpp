/*
 * Draws the 40 x 40 figures of the player and the enemies from jointed poses. DessinerFigure finds
 * the pose number in Sources, has a TPeintre paint it in the player's or the enemies' colours, and
 * mirrors the result for left-facing poses. Limbs and trunk are thick strokes between the points
 * of a pose, and outlines are the same strokes painted wider and darker beforehand. Depth comes
 * only from the order of painting, so the order of calls in Peindre matters.
 */
#include "tools/images/figures.h"

#include <array>

namespace zelvik::images {

namespace {

// The Ombre tones go on the rear arm and leg, and on the belt, which separates them from the same
// garment in front.
struct TTenue {
    TCouleur Contour;
    TCouleur Peau;
    TCouleur Tunique;
    TCouleur TuniqueOmbre;
    TCouleur Pantalon;
    TCouleur PantalonOmbre;
    TCouleur Chaussure;
    TCouleur Coiffe;
    TCouleur Yeux;
};

// No colour in either outfit is pure black, since figures are drawn over the level with their
// black left out and such pixels would become holes.
constexpr TTenue TenueJoueur{{12, 56, 20},  {250, 208, 160}, {70, 214, 70},
                             {40, 160, 48}, {24, 128, 52},   {16, 96, 40},
                             {120, 78, 36}, {130, 240, 90},  {20, 40, 20}};
constexpr TTenue TenueEnnemi{{64, 8, 24},   {236, 190, 200}, {226, 48, 48},
                             {170, 28, 40}, {112, 36, 140},  {84, 24, 108},
                             {50, 30, 60},  {150, 30, 160},  {255, 230, 40}};

// Selects the face, the horns, the reach of the shoes and the place of the bubbles; where the
// limbs go comes from the points of the pose alone.
enum class TVue {
    Face,
    Dos,
    Profil, // facing right; left-facing poses are mirrored
    Nage,   // lying in the water, facing right
};

// Two straight segments: shoulder, elbow and hand for an arm, or hip, knee and foot for a leg.
struct TMembre {
    TPoint Attache;
    TPoint Articulation;
    TPoint Bout;
};

// Points are canvas pixels with y growing downward. The poses below are filled by position, so a
// field added or moved here shifts their values; the two flags come last and may be omitted.
struct TPose {
    TVue Vue;
    TPoint Tete;
    TPoint Cou;
    TPoint Hanche;
    TMembre BrasArriere;
    TMembre BrasAvant;
    TMembre JambeArriere;
    TMembre JambeAvant;
    bool Bulles = false;
    bool BoucheOuverte = false;
};

constexpr double RayonTete = 5.0;
constexpr double EpaisseurTronc = 8.0;
constexpr double EpaisseurBras = 3.0;
constexpr double EpaisseurJambe = 4.0;

// clang-format off
constexpr TPose Debout{TVue::Face, {20, 9}, {20, 15}, {20, 25},
    {{16, 16}, {14, 21}, {14, 26}}, {{24, 16}, {26, 21}, {26, 26}},
    {{18, 26}, {17, 32}, {17, 37}}, {{22, 26}, {23, 32}, {23, 37}}};
constexpr TPose Chute{TVue::Face, {20, 11}, {20, 17}, {20, 26},
    {{16, 17}, {12, 11}, {10, 4}}, {{24, 17}, {28, 11}, {30, 4}},
    {{18, 27}, {14, 31}, {13, 37}}, {{22, 27}, {26, 31}, {27, 37}}, false, true};
constexpr TPose Echelle1{TVue::Dos, {20, 10}, {20, 16}, {20, 26},
    {{16, 17}, {12, 12}, {11, 6}}, {{24, 17}, {28, 20}, {29, 15}},
    {{18, 27}, {14, 32}, {13, 37}}, {{22, 27}, {27, 28}, {27, 33}}};
// The other half of the climb: the hand at y 6 and the foot raised to y 33 change sides.
constexpr TPose Echelle2{TVue::Dos, {20, 10}, {20, 16}, {20, 26},
    {{16, 17}, {12, 20}, {11, 15}}, {{24, 17}, {28, 12}, {29, 6}},
    {{18, 27}, {13, 28}, {13, 33}}, {{22, 27}, {26, 32}, {27, 37}}};
// Hands and feet stay at x 19 to 21, on the rope that cases.cpp draws at x 18 to 21.
constexpr TPose Corde1{TVue::Face, {20, 12}, {20, 18}, {20, 27},
    {{17, 18}, {16, 11}, {19, 3}}, {{23, 18}, {23, 14}, {21, 9}},
    {{18, 28}, {14, 32}, {19, 37}}, {{22, 28}, {26, 32}, {21, 37}}};
constexpr TPose Corde2{TVue::Face, {20, 12}, {20, 18}, {20, 27},
    {{17, 18}, {17, 14}, {19, 9}}, {{23, 18}, {24, 11}, {21, 3}},
    {{18, 28}, {17, 33}, {19, 38}}, {{22, 28}, {24, 33}, {21, 38}}};
// The hands are at y 5 to lie on the bar, which cases.cpp draws at y 3 to 6; the two moving poses
// keep that height.
constexpr TPose Barre{TVue::Face, {20, 13}, {20, 19}, {20, 28},
    {{16, 19}, {15, 12}, {15, 5}}, {{24, 19}, {25, 12}, {25, 5}},
    {{18, 29}, {18, 34}, {18, 39}}, {{22, 29}, {22, 34}, {22, 39}}};
constexpr TPose BarreDroite1{TVue::Profil, {21, 13}, {20, 19}, {19, 28},
    {{19, 19}, {16, 12}, {14, 5}}, {{21, 19}, {25, 12}, {28, 5}},
    {{19, 29}, {15, 33}, {12, 37}}, {{19, 29}, {17, 34}, {15, 39}}};
constexpr TPose BarreDroite2{TVue::Profil, {22, 13}, {21, 19}, {21, 28},
    {{20, 19}, {18, 12}, {17, 5}}, {{22, 19}, {23, 12}, {23, 5}},
    {{21, 29}, {24, 33}, {27, 36}}, {{21, 29}, {23, 34}, {24, 39}}};
constexpr TPose Eau{TVue::Face, {20, 12}, {20, 18}, {20, 27},
    {{16, 19}, {11, 19}, {6, 16}}, {{24, 19}, {29, 19}, {34, 16}},
    {{18, 28}, {14, 32}, {12, 37}}, {{22, 28}, {26, 32}, {28, 37}}, true};
constexpr TPose NageDroite1{TVue::Nage, {31, 18}, {26, 20}, {15, 21},
    {{25, 21}, {20, 25}, {16, 28}}, {{27, 19}, {33, 14}, {38, 12}},
    {{15, 21}, {9, 18}, {3, 16}}, {{15, 22}, {9, 24}, {3, 26}}, true};
constexpr TPose NageDroite2{TVue::Nage, {31, 18}, {26, 20}, {15, 21},
    {{25, 21}, {31, 25}, {35, 29}}, {{27, 19}, {24, 13}, {20, 10}},
    {{15, 21}, {9, 22}, {3, 21}}, {{15, 22}, {9, 20}, {3, 20}}, true};
constexpr TPose MarcheDroite1{TVue::Profil, {21, 9}, {20, 15}, {20, 25},
    {{19, 16}, {16, 21}, {14, 25}}, {{21, 16}, {24, 21}, {27, 23}},
    {{20, 26}, {16, 31}, {13, 36}}, {{20, 26}, {24, 31}, {26, 37}}};
// The body is one pixel higher than in MarcheDroite1, which gives the walk its bob as the legs
// pass.
constexpr TPose MarcheDroite2{TVue::Profil, {21, 8}, {20, 14}, {20, 24},
    {{19, 15}, {19, 20}, {20, 25}}, {{21, 15}, {22, 20}, {22, 25}},
    {{20, 25}, {22, 29}, {17, 33}}, {{20, 25}, {21, 31}, {21, 37}}};
// clang-format on

// Where each pose comes from, and whether it is the mirror of a right-facing drawing.
struct TSourcePose {
    const TPose* Pose;
    bool Miroir;
};
// The index is the pose number that callers pass, so the order is fixed: Debout, for instance,
// must stay at 15, the number captures.cpp uses. Should NbPoses exceed the rows given, the
// remaining entries would hold null pointers.
constexpr std::array<TSourcePose, NbPoses> Sources{{
    {&Chute, false},         {&Echelle1, false},      {&Echelle2, false},
    {&Corde1, false},        {&Corde2, false},        {&Barre, false},
    {&BarreDroite1, true},   {&BarreDroite2, true},   {&BarreDroite1, false},
    {&BarreDroite2, false},  {&Eau, false},           {&NageDroite1, true},
    {&NageDroite2, true},    {&NageDroite1, false},   {&NageDroite2, false},
    {&Debout, false},        {&MarcheDroite1, true},  {&MarcheDroite2, true},
    {&MarcheDroite1, false}, {&MarcheDroite2, false},
}};

// Keeps references to the canvas and the outfit, so both must outlive the painter.
class TPeintre {
  public:
    TPeintre(TToile& toile, const TTenue& tenue, bool joueur)
        : toile_(toile), tenue_(tenue), joueur_(joueur) {}

    // Paints from back to front: rear limbs, then front leg, trunk and head, then front arm. The
    // outlines of leg, trunk and head all precede their fills, so the parts merge into one
    // silhouette with no dark line at the joints. The front arm gets its outline last, which makes
    // it stand out against the trunk.
    void Peindre(const TPose& p) {
        Contour(p.JambeArriere, EpaisseurJambe);
        Contour(p.BrasArriere, EpaisseurBras);
        Membre(p.JambeArriere, EpaisseurJambe, tenue_.PantalonOmbre, true, p.Vue);
        Membre(p.BrasArriere, EpaisseurBras, tenue_.TuniqueOmbre, false, p.Vue);
        Contour(p.JambeAvant, EpaisseurJambe);
        toile_.Trait(p.Cou, p.Hanche, EpaisseurTronc + 2, tenue_.Contour);
        TeteContour(p);
        Membre(p.JambeAvant, EpaisseurJambe, tenue_.Pantalon, true, p.Vue);
        Tronc(p);
        Tete(p);
        Contour(p.BrasAvant, EpaisseurBras);
        Membre(p.BrasAvant, EpaisseurBras, tenue_.Tunique, false, p.Vue);
        if (p.Bulles) {
            Bulles(p);
        }
    }

  private:
    // Two more in thickness leaves a rim of one pixel on each side; the disc at the end makes room
    // for the hand or shoe.
    void Contour(const TMembre& m, double epaisseur) {
        toile_.Trait(m.Attache, m.Articulation, epaisseur + 2, tenue_.Contour);
        toile_.Trait(m.Articulation, m.Bout, epaisseur + 2, tenue_.Contour);
        toile_.Disque(m.Bout, epaisseur / 2 + 1.5, tenue_.Contour);
    }

    void Membre(const TMembre& m, double epaisseur, TCouleur c, bool jambe, TVue vue) {
        toile_.Trait(m.Attache, m.Articulation, epaisseur, c);
        toile_.Trait(m.Articulation, m.Bout, epaisseur, c);
        if (jambe) {
            // Shoes point the way the figure faces; seen from the front they just sit there.
            const double avance = vue == TVue::Profil ? 2.0 : 0.0;
            const auto [x, y] = m.Bout;
            // In profile the shoe reaches further forward: a foot at x 26 gives a stroke from 25
            // to 29, against 25 to 27 in other views.
            toile_.Trait({x - 1, y}, {x + 1 + avance, y}, 2.5, tenue_.Chaussure);
        } else {
            toile_.Disque(m.Bout, 1.6, tenue_.Peau);
        }
    }

    void Tronc(const TPose& p) {
        toile_.Trait(p.Cou, p.Hanche, EpaisseurTronc, tenue_.Tunique);
        // A belt just above the hips.
        const auto [cx, cy] = p.Cou;
        const auto [hx, hy] = p.Hanche;
        // Measured along the line from neck to hips, so the belt follows a leaning or lying body.
        // For Debout, with neck at y 15 and hips at 25, it runs from 23 to 23.6.
        const TPoint ceinture{cx + (hx - cx) * 0.8, cy + (hy - cy) * 0.8};
        const TPoint suite{cx + (hx - cx) * 0.86, cy + (hy - cy) * 0.86};
        toile_.Trait(ceinture, suite, EpaisseurTronc, tenue_.TuniqueOmbre);
    }

    void TeteContour(const TPose& p) {
        toile_.Disque(p.Tete, RayonTete + 1, tenue_.Contour);
        if (!joueur_) {
            Cornes(p, tenue_.Contour, 1.0);
        }
    }

    // Called twice per enemy: with `marge` 1 for an outline 3 wide, then with 0 for a fill 2 wide
    // once the head is painted. A swimmer shows a single horn, swept back.
    void Cornes(const TPose& p, TCouleur c, double marge) {
        const auto [x, y] = p.Tete;
        if (p.Vue == TVue::Nage) {
            toile_.Trait({x - 1, y - 4}, {x - 4, y - 8}, 2 + marge, c);
            return;
        }
        toile_.Trait({x - 3, y - 4}, {x - 5, y - 8}, 2 + marge, c);
        toile_.Trait({x + 3, y - 4}, {x + 5, y - 8}, 2 + marge, c);
    }

    void Tete(const TPose& p) {
        const auto [x, y] = p.Tete;
        toile_.Disque(p.Tete, RayonTete, tenue_.Peau);
        if (p.Vue == TVue::Dos) {
            toile_.Disque(p.Tete, RayonTete, tenue_.Coiffe);
        } else {
            // The cap covers the top of the head.
            toile_.Ellipse({x, y - 2.5}, RayonTete, 2.8, tenue_.Coiffe);
        }
        if (!joueur_) {
            Cornes(p, tenue_.Coiffe, 0.0);
        }
        switch (p.Vue) {
        case TVue::Face:
            // With the head at x 20 the eyes are pixels 18 and 21 and the mouth 19 and 20, both
            // symmetric about the middle.
            toile_.Point(static_cast<int>(x) - 2, static_cast<int>(y) + 1, tenue_.Yeux);
            toile_.Point(static_cast<int>(x) + 1, static_cast<int>(y) + 1, tenue_.Yeux);
            if (p.BoucheOuverte) {
                toile_.Rectangle(static_cast<int>(x) - 1, static_cast<int>(y) + 3, 2, 2,
                                 tenue_.Contour);
            } else {
                toile_.Rectangle(static_cast<int>(x) - 1, static_cast<int>(y) + 3, 2, 1,
                                 tenue_.Contour);
            }
            break;
        case TVue::Profil:
        case TVue::Nage:
            toile_.Point(static_cast<int>(x) + 2, static_cast<int>(y) + 1, tenue_.Yeux);
            // A skin pixel at the rim of the head, painted over the outline to serve as a nose.
            toile_.Point(static_cast<int>(x) + 5, static_cast<int>(y) + 2, tenue_.Peau);
            toile_.Point(static_cast<int>(x) + 3, static_cast<int>(y) + 3, tenue_.Contour);
            break;
        case TVue::Dos:
            break;
        }
    }

    // The topmost bubble is 12 rows above the head's centre. In Eau, with the head at y 12, that
    // is row 0, so a higher head would push bubbles off the canvas.
    void Bulles(const TPose& p) {
        constexpr TCouleur Bulle{200, 240, 255};
        const auto [x, y] = p.Tete;
        const int bx = static_cast<int>(x) + (p.Vue == TVue::Nage ? 4 : 3);
        const int by = static_cast<int>(y) - 8;
        toile_.Point(bx, by, Bulle);
        toile_.Point(bx + 2, by - 3, Bulle);
        toile_.Point(bx + 3, by - 4, Bulle);
        toile_.Point(bx + 2, by - 4, Bulle);
        toile_.Point(bx + 3, by - 3, Bulle);
    }

    TToile& toile_;
    const TTenue& tenue_;
    bool joueur_;
};

} // namespace

// A pose outside 0 to NbPoses - 1 throws std::out_of_range; a negative one becomes a huge index
// and is caught the same way.
TToile DessinerFigure(int pose, bool joueur) {
    const TSourcePose& source = Sources.at(static_cast<std::size_t>(pose));
    TToile toile(40, 40);
    TPeintre(toile, joueur ? TenueJoueur : TenueEnnemi, joueur).Peindre(*source.Pose);
    // Mirroring the finished picture turns nose, shoes and bubbles along with the limbs.
    return source.Miroir ? toile.Miroir() : toile;
}

} // namespace zelvik::images
