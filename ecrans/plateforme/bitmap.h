#pragma once

#include <QImage>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvik::ecrans {

// A picture loaded from a Windows bitmap, kept in the two forms the game screen paints it in:
// as it is (drawn onto the level picture, or shown by an opaque image) and with its black pixels
// left out (shown by a see-through image). Copies share their pixels.
class TBitmap {
  public:
    // Loads the file that the game names with "\" (e.g. "zelvdata\mur.bmp") inside `base`: a
    // 40 x 40 bitmap whose headers agree with its bytes. Returns the text to report when it
    // fails, full stop included.
    std::optional<std::string> Charger(std::string_view nom,
                                       const std::filesystem::path& base = ".");
    // Decodes the bytes of a Windows bitmap; false when they are not one.
    bool ChargerOctets(const QByteArray& octets);
    // An embedded picture (":/joueur.bmp"); false when it is missing or not a bitmap.
    bool ChargerRessource(const QString& nom);
    // A picture decoded elsewhere.
    void Prendre(const QImage& image);
    // A picture only ever shown opaque (the title): no see-through copy of it is made.
    void PrendreOpaque(const QImage& image);

    bool Vide() const { return opaque_.isNull(); }
    int Largeur() const { return opaque_.width(); }
    int Hauteur() const { return opaque_.height(); }
    const QImage& Opaque() const { return opaque_; }
    const QImage& Transparente() const { return transparente_; }

  private:
    QImage opaque_;
    QImage transparente_;
};

// Black is the see-through colour of the figures, the gifts and the see-through icons.
QImage SansLeNoir(const QImage& image);

} // namespace zelvik::ecrans
