#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace zelvik::images {

struct TCouleur {
    std::uint8_t R = 0;
    std::uint8_t V = 0;
    std::uint8_t B = 0;
    friend constexpr bool operator==(const TCouleur&, const TCouleur&) = default;
    friend constexpr auto operator<=>(const TCouleur&, const TCouleur&) = default;
};

// Black is what the level picture shows through on figures, gifts and icons.
inline constexpr TCouleur Transparent{0, 0, 0};

// Mixes two colours, t = 0 giving a and t = 1 giving b.
TCouleur Melange(TCouleur a, TCouleur b, double t);

using TPoint = std::pair<double, double>;

// An RGB picture to draw pixel art on. Pixel (x, y) covers [x, x+1) x [y, y+1); shapes are
// filled where they cover a pixel's centre, so the same shape always gives the same pixels.
class TToile {
  public:
    TToile(int largeur, int hauteur, TCouleur fond = Transparent);

    int Largeur() const { return largeur_; }
    int Hauteur() const { return hauteur_; }
    TCouleur Lire(int x, int y) const;
    void Point(int x, int y, TCouleur c);
    void Rectangle(int x, int y, int l, int h, TCouleur c);
    // A segment of the given thickness with round ends.
    void Trait(TPoint a, TPoint b, double epaisseur, TCouleur c);
    void Disque(TPoint centre, double rayon, TCouleur c);
    void Ellipse(TPoint centre, double rx, double ry, TCouleur c);
    void Polygone(const std::vector<TPoint>& sommets, TCouleur c);
    // Copies another picture with its top left corner at (x, y), leaving out its black pixels
    // when `avecTransparence`.
    void Coller(const TToile& autre, int x, int y, bool avecTransparence);
    // Replaces every pixel of colour `avant` by `apres`.
    void Remplacer(TCouleur avant, TCouleur apres);
    // The same picture, mirrored left to right.
    TToile Miroir() const;
    // Every pixel as a square of `facteur` pixels.
    TToile Agrandie(int facteur) const;

  private:
    template <typename Dedans>
    void Remplir(double x0, double y0, double x1, double y1, TCouleur c, Dedans dedans);

    int largeur_;
    int hauteur_;
    std::vector<TCouleur> pixels_;
};

} // namespace zelvik::images
