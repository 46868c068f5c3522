// The shipped data: every file the game loads is there, under the name it opens, in the format
// and size it expects; the frames it tells apart really differ.
#include "jeu/niveaux.h"
#include "tools/images/bmp.h"
#include "tools/images/fichiers.h"

#include <gtest/gtest.h>

#include <jpeglib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zelvik::images {
namespace {

namespace fs = std::filesystem;

// Every data path starts here: the directory named by ZELVIK_SOURCE, or the current directory when
// it is unset, so a run by hand without the variable has to start at the root of the sources.
fs::path Source() {
    const char* source = std::getenv("ZELVIK_SOURCE");
    return source ? fs::path(source) : fs::path(".");
}

std::string Lire(const fs::path& relatif) {
    return LireFichier(Source() / relatif);
}

// Reads a little-endian word by starting at its highest byte: bytes 36 06 00 00 give 0x0636, that
// is 1590. The cast to an unsigned byte keeps values from 0x80 up from spreading their sign over
// the word. Bounds are not checked: i + 3 must lie within s.
std::uint32_t Mot32(const std::string& s, std::size_t i) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) {
        v = v << 8 | static_cast<std::uint8_t>(s[i + static_cast<std::size_t>(k)]);
    }
    return v;
}

// Low byte first, as in Mot32; the shift takes place in int, so the high byte is not lost before
// the final cast.
std::uint16_t Mot16(const std::string& s, std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[i]) |
                                      static_cast<std::uint8_t>(s[i + 1]) << 8);
}

// Cote serves for both width and height, as every expected picture is square.
struct TBmpAttendu {
    std::string Fichier;
    int Cote;
    int Bits;
};

// Builds 63 entries: 16 cells and objects, 40 figures, 6 screen pictures and the icon. A new
// picture is checked only once it is added here.
std::vector<TBmpAttendu> BmpAttendus() {
    std::vector<TBmpAttendu> attendus;
    for (const char* nom :
         {"mur", "fenetre", "tourelle", "vide", "echelle", "corde", "escagd", "escadg", "beton",
          "plandeau", "barresus", "portefer", "boutcord", "boutech", "cordesus", "cadeau"}) {
        attendus.push_back({std::string("zelvdata/") + nom + ".bmp", 40, 8});
    }
    for (int n = 0; n < 40; ++n) {
        attendus.push_back({"zelvdata/zelvIV" + std::to_string(n) + ".bmp", 40, 8});
    }
    for (const char* nom :
         {"siglecadeaux", "siglevies", "sigleniveau", "porteouv", "joueur", "feu"}) {
        attendus.push_back({std::string("ecrans/ressources/") + nom + ".bmp", 40, 8});
    }
    // The one entry that is neither 40 pixels wide nor 8 bits deep.
    attendus.push_back({"ecrans/ressources/icone.bmp", 32, 4});
    return attendus;
}

TEST(Donnees, ChaqueImageEstUnBitmapAPaletteDeLaTailleAttendue) {
    for (const auto& attendu : BmpAttendus()) {
        SCOPED_TRACE(attendu.Fichier);
        const std::string octets = Lire(attendu.Fichier);
        const auto entete = LireEnteteBmp(octets);
        // A failed ASSERT leaves the whole test, so the pictures after an unreadable one are not
        // examined in that run.
        ASSERT_TRUE(entete);
        // The header's own file size, at offset 2, must match the bytes read, which catches a
        // truncated or padded file.
        EXPECT_EQ(Mot32(octets, 2), octets.size());
        EXPECT_EQ(entete->TailleEntete, 40u);
        EXPECT_EQ(entete->Largeur, attendu.Cote);
        EXPECT_EQ(entete->Hauteur, attendu.Cote); // positive: rows stored bottom-up
        EXPECT_EQ(entete->BitsParPixel, attendu.Bits);
        EXPECT_EQ(entete->Compression, 0u);
        // The palette must be full: 256 colours at 8 bits, 16 for the icon at 4 bits.
        EXPECT_EQ(entete->CouleursPalette, 1u << attendu.Bits);
        // The checks above look at the header alone; this one puts the whole file through the
        // decoder.
        EXPECT_TRUE(DecoderBmp(octets));
    }
}

TEST(Donnees, LesFiguresEtLeCadeauLaissentVoirLeDecorParLeNoir) {
    std::vector<std::string> fichiers{"zelvdata/cadeau.bmp"};
    for (int n = 0; n < 40; ++n) {
        fichiers.push_back("zelvdata/zelvIV" + std::to_string(n) + ".bmp");
    }
    for (const auto& fichier : fichiers) {
        SCOPED_TRACE(fichier);
        const auto image = DecoderBmp(Lire(fichier));
        ASSERT_TRUE(image);
        int noirs = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                // The comparison counts as 0 or 1, so noirs ends as the number of transparent
                // pixels.
                noirs += image->Lire(x, y) == Transparent;
            }
        }
        // Of 1600 pixels, 534 to 1499 must be transparent: enough to let the scenery through, yet
        // with at least 101 left to draw the figure.
        EXPECT_GT(noirs, 40 * 40 / 3);
        EXPECT_LT(noirs, 40 * 40 - 100);
    }
}

// ASSERT cannot be used in a function that returns a value, so a failed decoding is recorded and a
// 40 by 40 canvas stands in, which lets the caller's comparisons go on.
TToile Image(const std::string& fichier) {
    auto image = DecoderBmp(Lire(fichier));
    EXPECT_TRUE(image) << fichier;
    return image ? *image : TToile(40, 40);
}

// Walks the bounds of a only, so b must be at least as large.
int PixelsDifferents(const TToile& a, const TToile& b) {
    int n = 0;
    for (int y = 0; y < a.Hauteur(); ++y) {
        for (int x = 0; x < a.Largeur(); ++x) {
            n += a.Lire(x, y) != b.Lire(x, y);
        }
    }
    return n;
}

// The tests below take 0 to 19 as the player's poses and 20 to 39 as the same poses for the
// enemies, hence their offset of 20.
TToile Figure(int n) {
    return Image("zelvdata/zelvIV" + std::to_string(n) + ".bmp");
}

TEST(Donnees, LesDeuxPhasesDeChaqueMouvementDifferentVraiment) {
    // Numbers 0, 5, 10 and 15 belong to no pair. The offset of 20 turns 1 / 2 into 21 / 22, so the
    // same table covers the enemies.
    constexpr std::array<std::pair<int, int>, 8> Paires = {
        {{1, 2}, {3, 4}, {6, 7}, {8, 9}, {11, 12}, {13, 14}, {16, 17}, {18, 19}}};
    for (const int decalage : {0, 20}) {
        for (const auto& [a, b] : Paires) {
            SCOPED_TRACE(std::to_string(a + decalage) + " / " + std::to_string(b + decalage));
            EXPECT_GE(PixelsDifferents(Figure(a + decalage), Figure(b + decalage)), 30);
        }
    }
}

TEST(Donnees, LesPosesQueLeJeuDistingueSontDifferentes) {
    // Left and right, still and moving, falling and standing: every pose has its own picture.
    for (const int decalage : {0, 20}) {
        for (int a = 0; a < 20; ++a) {
            // Starting at a + 1 takes each pair once and never compares a picture with itself: 190
            // pairs for each set of 20. A single differing pixel is enough here.
            for (int b = a + 1; b < 20; ++b) {
                EXPECT_GT(PixelsDifferents(Figure(a + decalage), Figure(b + decalage)), 0)
                    << a + decalage << " / " << b + decalage;
            }
        }
    }
}

// The colour channel that dominates the non-black pixels of a picture.
std::array<long, 3> Teinte(const TToile& image) {
    // Sums in the order red, green, blue; the callers do the comparing. Black adds nothing, so it
    // needs no test, and a 40 by 40 picture reaches at most 408000 per channel.
    std::array<long, 3> somme{};
    for (int y = 0; y < image.Hauteur(); ++y) {
        for (int x = 0; x < image.Largeur(); ++x) {
            const TCouleur c = image.Lire(x, y);
            somme[0] += c.R;
            somme[1] += c.V;
            somme[2] += c.B;
        }
    }
    return somme;
}

TEST(Donnees, LeJoueurEstVertEtLesAdversairesNeLeSontPas) {
    for (int pose = 0; pose < 20; ++pose) {
        SCOPED_TRACE(pose);
        const auto joueur = Teinte(Figure(pose));
        const auto ennemi = Teinte(Figure(pose + 20));
        EXPECT_GT(joueur[1], joueur[0]);
        EXPECT_GT(joueur[1], joueur[2]);
        // Enemies need only have less green than red; their blue is left free.
        EXPECT_LT(ennemi[1], ennemi[0]);
        EXPECT_GT(PixelsDifferents(Figure(pose), Figure(pose + 20)), 100);
    }
}

TEST(Donnees, ChaqueCaseASonImage) {
    constexpr std::array<const char*, 15> Cases = {
        "mur",   "fenetre",  "tourelle", "vide",     "echelle",  "corde",   "escagd",  "escadg",
        "beton", "plandeau", "barresus", "portefer", "boutcord", "boutech", "cordesus"};
    for (std::size_t a = 0; a < Cases.size(); ++a) {
        // 105 pairs of cells, each of which must differ in at least 41 of its 1600 pixels.
        for (std::size_t b = a + 1; b < Cases.size(); ++b) {
            EXPECT_GT(PixelsDifferents(Image(std::string("zelvdata/") + Cases[a] + ".bmp"),
                                       Image(std::string("zelvdata/") + Cases[b] + ".bmp")),
                      40)
                << Cases[a] << " / " << Cases[b];
        }
    }
}

TEST(Donnees, LesEscaliersMontentChacunDeSonCote) {
    const TToile gd = Image("zelvdata/escagd.bmp");
    const TToile dg = Image("zelvdata/escadg.bmp");
    // The empty cell gives the sky to compare with, so no colour is written into the test.
    const TToile vide = Image("zelvdata/vide.bmp");
    // Rising toward the right: the top right corner is stone, the top left shows the sky.
    EXPECT_EQ(gd.Lire(2, 2), vide.Lire(2, 2));
    // Column 37 mirrors column 2 in a picture 40 pixels wide, so both stairs are probed at the
    // same distance from their edges.
    EXPECT_NE(gd.Lire(37, 2), vide.Lire(37, 2));
    EXPECT_EQ(dg.Lire(37, 2), vide.Lire(37, 2));
    EXPECT_NE(dg.Lire(2, 2), vide.Lire(2, 2));
}

// Fields stay at zero when their chunk is absent, and the expectations on the sounds then fail.
struct TWave {
    std::uint16_t Format = 0, Canaux = 0, Bits = 0;
    std::uint32_t Frequence = 0, Donnees = 0;
};

std::optional<TWave> LireWave(const std::string& s) {
    // 44 bytes is the least a PCM file needs: 12 for the RIFF header, 24 for the format chunk and
    // 8 for the data chunk's header. The RIFF size leaves out its own first 8 bytes.
    if (s.size() < 44 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0 ||
        Mot32(s, 4) + 8 != s.size()) {
        return std::nullopt;
    }
    TWave w;
    // Chunks are walked rather than read at fixed offsets, so others may stand before or between
    // the two that matter.
    for (std::size_t i = 12; i + 8 <= s.size();) {
        const std::string nom = s.substr(i, 4);
        const std::uint32_t taille = Mot32(s, i + 4);
        // A chunk that claims more bytes than remain makes the whole file invalid.
        if (i + 8 + taille > s.size()) {
            return std::nullopt;
        }
        if (nom == "fmt ") {
            w.Format = Mot16(s, i + 8);
            w.Canaux = Mot16(s, i + 10);
            w.Frequence = Mot32(s, i + 12);
            w.Bits = Mot16(s, i + 22);
        } else if (nom == "data") {
            w.Donnees = taille;
        }
        // Chunks are padded to an even length: one of 5 bytes moves i on by 8 + 5 + 1 = 14.
        i += 8 + taille + (taille & 1);
    }
    return w;
}

// In the format the game opens its mixer in, so that none is converted as the game starts.
TEST(Donnees, ChaqueSonEstUnWaveCourtEnPcm16BitsStereoA44100Hz) {
    for (const char* nom : {"cadeau", "porteouv", "perduvie", "gameover", "nivfini", "toutfini"}) {
        SCOPED_TRACE(nom);
        const auto wave = LireWave(Lire(std::string("zelvdata/") + nom + ".wav"));
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->Format, 1);
        EXPECT_EQ(wave->Canaux, 2);
        EXPECT_EQ(wave->Bits, 16);
        EXPECT_EQ(wave->Frequence, 44100u);
        // A stereo 16-bit sample takes 4 bytes, so 176400 bytes at 44100 Hz last one second.
        const double secondes = wave->Donnees / 4.0 / wave->Frequence;
        EXPECT_GT(secondes, 0.1);
        EXPECT_LT(secondes, 4.0);
    }
}

TEST(Donnees, LeTitreEstUnJpegDeBase800Sur480EnTroisComposantes) {
    const std::string octets = Lire("ecrans/ressources/titre.jpg");
    ASSERT_GT(octets.size(), 4u);
    // A baseline frame header, and no progressive one.
    EXPECT_NE(octets.find("\xFF\xC0"), std::string::npos);
    // Searching the raw bytes works because compressed JPEG data follows each 0xFF value with a
    // zero byte, so this pair does not arise there by chance.
    EXPECT_EQ(octets.find("\xFF\xC2"), std::string::npos);
    jpeg_decompress_struct info{};
    jpeg_error_mgr erreurs{};
    // The error manager has to be in place before the decompressor is created, since creation
    // itself may report through it.
    info.err = jpeg_std_error(&erreurs);
    jpeg_create_decompress(&info);
    // The library reads straight from octets, which must therefore outlive info.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(octets.data()),
                 static_cast<unsigned long>(octets.size()));
    // TRUE demands a real image, not tables alone. The fields checked next are filled by this
    // call, so no pixel needs decoding.
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(info.image_width, 800u);
    EXPECT_EQ(info.image_height, 480u);
    EXPECT_EQ(info.num_components, 3);
    EXPECT_FALSE(info.progressive_mode);
    jpeg_destroy_decompress(&info);
}

TEST(Donnees, LeFichierDesNiveauxSeChargeEntier) {
    // The size must be exact, so missing or trailing bytes fail here whatever the loader makes of
    // them.
    EXPECT_EQ(fs::file_size(Source() / "zelvdata/Niveaux.Dat"), 18u * TailleNiveau);
    TNiveaux niveaux{};
    const auto chargement = ChargerNiveaux(niveaux, Source());
    EXPECT_TRUE(chargement.Jouables) << chargement.Erreur;
    // Levels are numbered from 1, and the same number serves as index and as argument to the
    // check.
    for (int i = 1; i <= NbNiveaux; ++i) {
        EXPECT_EQ(VerifierNiveau(niveaux[i], i), std::nullopt) << "with four enemies";
    }
}

} // namespace
} // namespace zelvik::images
