// The shipped pictures and sounds, cut short or with headers that lie, as the game screen loads
// them from its data folder.
#include "ecrans/plateforme/bitmap.h"
#include "ecrans/plateforme/entete_wav.h"
#include "ecrans/plateforme/son.h"
#include "support/donnees.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <span>
#include <sys/stat.h>

namespace zelvik::ecrans::test {
namespace {

// Reads the file as raw bytes. One that does not open gives an empty string, not an error, which
// the size check on mur.bmp would catch.
std::string LireLivre(const char* nom) {
    std::ifstream fichier(std::filesystem::path(ZELVIK_DONNEES) / nom, std::ios::binary);
    return {std::istreambuf_iterator<char>(fichier), {}};
}

// Overwrites four bytes in place, lowest first, as bitmap and wave headers store numbers: -40 cast
// to unsigned is 0xFFFFFFD8 and goes in as D8 FF FF FF. The string does not grow, so position + 4
// must lie within it.
void Ecrire32(std::string& octets, std::size_t position, std::uint32_t valeur) {
    for (int k = 0; k < 4; ++k) {
        octets[position + static_cast<std::size_t>(k)] = static_cast<char>(valeur >> (8 * k));
    }
}

// Same byte order over two bytes: 24 goes in as hex 18 00.
void Ecrire16(std::string& octets, std::size_t position, std::uint16_t valeur) {
    octets[position] = static_cast<char>(valeur);
    octets[position + 1] = static_cast<char>(valeur >> 8);
}

// Offsets in a bitmap's headers.
constexpr std::size_t DebutPixels = 10, Largeur = 18, Hauteur = 22, Bits = 28, TaillePixels = 34,
                      Couleurs = 46;

// One changed picture and whether it must load. Faire takes the bytes by value, so a case edits
// its own copy and leaves mur as read for the next.
struct CasBitmap {
    const char* Nom;
    std::string (*Faire)(std::string); // from the shipped 256-colour mur.bmp
    bool Charge;
};

TEST(FichiersAbimes, ABitmapMustHoldWhatItsHeadersSay) {
    const std::string mur = LireLivre("mur.bmp");
    // 14 bytes of file header, 40 of picture header, 256 palette entries of 4 bytes and 40 rows of
    // 40 bytes: 14 + 40 + 1024 + 1600 = 2678. The cases below count on this layout.
    ASSERT_EQ(mur.size(), 2678u) << "a 40 x 40 picture with a 256-colour palette";
    const std::vector<CasBitmap> cas = {
        {"as shipped", [](std::string o) { return o; }, true},
        {"written by another program, 24 bits",
         [](std::string) { return OctetsBmp(Carre(qRgb(9, 8, 7), 4, 30)); }, true},
        {"rows from the top",
         [](std::string o) {
             Ecrire32(o, Hauteur, static_cast<std::uint32_t>(-40));
             return o;
         },
         true},
        {"bytes after the pixels", [](std::string o) { return o + std::string(100, 'x'); }, true},
        {"cut at half", [](std::string o) { return o.substr(0, o.size() / 2); }, false},
        {"one byte short", [](std::string o) { return o.substr(0, o.size() - 1); }, false},
        {"24 bits said over 8-bit data",
         [](std::string o) {
             // At 24 bits a row takes 120 bytes and the picture 4800, against 1600 present. The
             // colour count and pixel size are zeroed, which a header may do, so the missing bytes
             // give the lie away.
             Ecrire16(o, Bits, 24);
             Ecrire32(o, Couleurs, 0);
             Ecrire32(o, TaillePixels, 0);
             return o;
         },
         false},
        {"4 bits said over a 256-colour palette",
         [](std::string o) {
             Ecrire16(o, Bits, 4);
             return o;
         },
         false},
        {"4 bits said, the pixel size left at 8 bits",
         [](std::string o) {
             // With the colour count brought down to 16 as well, the palette agrees with the
             // depth. What remains is the pixel size: 40 pixels at 4 bits make 20 bytes a row, 800
             // in all, not 1600.
             Ecrire16(o, Bits, 4);
             Ecrire32(o, Couleurs, 16);
             return o;
         },
         false},
        {"7 bits",
         [](std::string o) {
             Ecrire16(o, Bits, 7);
             return o;
         },
         false},
        {"pixels past the end",
         [](std::string o) {
             Ecrire32(o, DebutPixels, static_cast<std::uint32_t>(o.size()) + 1);
             return o;
         },
         false},
        {"pixels over the palette",
         [](std::string o) {
             // 54 is where the palette starts, right after the two headers. 54 + 1600 = 1654 still
             // lies within the file, so a check on length alone would let palette bytes through as
             // pixels.
             Ecrire32(o, DebutPixels, 54);
             return o;
         },
         false},
        {"41 wide",
         [](std::string o) {
             // Rows are padded to a multiple of four, so 41 pixels take 44 bytes and 40 rows 1760,
             // more than the 1600 there.
             Ecrire32(o, Largeur, 41);
             return o;
         },
         false},
        {"39 high",
         [](std::string o) {
             // 39 rows need 1560 bytes and the file holds 1600, so nothing is missing here: it is
             // the disagreement that must be refused.
             Ecrire32(o, Hauteur, 39);
             return o;
         },
         false},
    };
    for (const CasBitmap& c : cas) {
        SCOPED_TRACE(c.Nom);
        zelvik::test::TDossierTemp dossier;
        dossier.Ecrire("zelvdata/mur.bmp", c.Faire(mur));
        TBitmap bitmap;
        ::testing::internal::CaptureStderr();
        const auto erreur = bitmap.Charger("zelvdata\\mur.bmp", dossier.Chemin());
        const std::string journal = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(erreur,
                  c.Charge ? std::nullopt : std::optional<std::string>("Image bitmap incorrecte."));
        EXPECT_EQ(bitmap.Vide(), !c.Charge);
        // The box keeps its words; the error stream says which of the pictures it was.
        EXPECT_EQ(journal, c.Charge ? ""
                                    : (dossier.Chemin() / "zelvdata/mur.bmp").string() +
                                          " : Image bitmap incorrecte.\n");
    }
}

TEST(FichiersAbimes, ATopDownBitmapShowsTheSamePicture) {
    const std::string mur = LireLivre("mur.bmp");
    // Keeps the first 1078 bytes, headers and palette (14 + 40 + 1024), then the loop appends the
    // rows from 39 down to 0. Reversed rows and a negated height cancel out, so both files
    // describe one picture.
    std::string renverse = mur.substr(0, 1078);
    Ecrire32(renverse, Hauteur, static_cast<std::uint32_t>(-40));
    for (int ligne = 39; ligne >= 0; --ligne) {
        renverse += mur.substr(1078 + 40 * static_cast<std::size_t>(ligne), 40);
    }
    zelvik::test::TDossierTemp dossier;
    dossier.Ecrire("zelvdata/mur.bmp", mur);
    dossier.Ecrire("zelvdata/vide.bmp", renverse);
    TBitmap droit, haut;
    ASSERT_EQ(droit.Charger("zelvdata\\mur.bmp", dossier.Chemin()), std::nullopt);
    ASSERT_EQ(haut.Charger("zelvdata\\vide.bmp", dossier.Chemin()), std::nullopt);
    EXPECT_EQ(droit.Opaque(), haut.Opaque());
}

// A FIFO in the data folder would block the start-up; it is a file that cannot be opened.
TEST(FichiersAbimes, AFifoIsNoPictureAndNoSound) {
    zelvik::test::TDossierTemp dossier;
    std::filesystem::create_directories(dossier.Chemin() / "zelvdata");
    const auto image = dossier.Chemin() / "zelvdata" / "mur.bmp";
    const auto son = dossier.Chemin() / "zelvdata" / "cadeau.wav";
    ASSERT_EQ(::mkfifo(image.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(son.c_str(), 0600), 0);
    TBitmap bitmap;
    std::optional<std::string> erreurImage;
    // Opening a FIFO for reading waits for a writer, and there is none here. The lambda stores its
    // result outside, to be checked once the call is over.
    zelvik::test::SansBloquerSurFifo(
        image, [&] { erreurImage = bitmap.Charger("zelvdata\\mur.bmp", dossier.Chemin()); });
    EXPECT_EQ(erreurImage, "Impossible d'ouvrir le fichier zelvdata\\mur.bmp.");
    TLecteurSon lecteur;
    std::optional<std::string> erreurSon;
    zelvik::test::SansBloquerSurFifo(
        son, [&] { erreurSon = lecteur.Ouvrir("zelvdata\\cadeau.wav", dossier.Chemin()); });
    EXPECT_TRUE(erreurSon);
}

// What stands where a sound should be is said, as the level file's check says it, at once.
TEST(FichiersAbimes, ASoundThatIsNoFileSaysWhatItIs) {
    struct TCas {
        const char* Nom;
        std::function<void(const std::filesystem::path&)> Faire;
        const char* Cause;
    };
    // Links are judged by what they lead to: the one to /dev/zero is named as a device, whose
    // reading would have no end.
    const TCas cas[] = {
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); },
         "un dossier, pas un fichier ordinaire"},
        {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "un tube nommé (FIFO), pas un fichier ordinaire"},
        {"a link to /dev/zero",
         [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "un périphérique, pas un fichier ordinaire"},
        {"a link loop",
         [](const auto& p) {
             // cadeau.wav points to autre.wav and autre.wav back to cadeau.wav; a link can be made
             // before its target exists.
             std::filesystem::create_symlink(p.filename(), p.parent_path() / "autre.wav");
             std::filesystem::create_symlink("autre.wav", p);
         },
         "boucle de liens symboliques"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        zelvik::test::TDossierTemp dossier;
        std::filesystem::create_directories(dossier.Chemin() / "zelvdata");
        const auto son = dossier.Chemin() / "zelvdata" / "cadeau.wav";
        c.Faire(son);
        TLecteurSon lecteur;
        std::optional<std::string> erreur;
        zelvik::test::SansBloquerSurFifo(
            son, [&] { erreur = lecteur.Ouvrir("zelvdata\\cadeau.wav", dossier.Chemin()); });
        EXPECT_EQ(erreur, "Impossible d'ouvrir le fichier zelvdata\\cadeau.wav : " +
                              std::string(c.Cause) + ".");
    }
}

// The audio library's English reason goes to the error stream with the file's path; the box
// stays French.
TEST(FichiersAbimes, ASoundTheMixerCannotReadIsToldInFrench) {
    zelvik::test::TDossierTemp dossier;
    // The length 12 is given because the literal holds zero bytes that would otherwise end it. The
    // RIFF length 4 is true, as it covers the word WAVE, but no format or sound data follows.
    dossier.Ecrire("zelvdata/cadeau.wav", std::string("RIFF\x04\x00\x00\x00WAVE", 12));
    dossier.Ecrire("zelvdata/porteouv.wav", std::string(64, 'x'));
    for (const char* nom : {"cadeau.wav", "porteouv.wav"}) {
        SCOPED_TRACE(nom);
        TLecteurSon lecteur;
        ::testing::internal::CaptureStderr();
        const auto erreur = lecteur.Ouvrir(std::string("zelvdata\\") + nom, dossier.Chemin());
        const std::string journal = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(erreur, "Impossible d'ouvrir le fichier zelvdata\\" + std::string(nom) +
                              " : son illisible, format audio abîmé ou inconnu.");
        const std::string chemin = (dossier.Chemin() / "zelvdata" / nom).string();
        EXPECT_EQ(journal.rfind(chemin + " : ", 0), 0u) << journal;
        // The separator takes three characters and a line end one, so a longer journal holds some
        // reason too. The library's own words are not compared.
        EXPECT_GT(journal.size(), chemin.size() + 4) << journal;
    }
}

// Offsets in the shipped wave files: the RIFF length, then "fmt " and its 16 bytes, then "data".
constexpr std::size_t LongueurRiff = 4, LongueurData = 40, DebutData = 36;

struct CasSon {
    const char* Nom;
    std::string (*Faire)(std::string); // from the shipped cadeau.wav
    const char* Cause;                 // nullptr: the sound opens
};

// Puts a chunk before the data, then sets the RIFF length to the new size less the 8 bytes of its
// own header, so a wrong size can only be the chunk's. For LIST the bytes 00 00 00 7F, lowest
// first, give 0x7F000000, the 2130706432 of the message.
std::string AvecBloc(std::string o, const std::string& bloc) {
    o.insert(DebutData, bloc);
    Ecrire32(o, LongueurRiff, static_cast<std::uint32_t>(o.size() - 8));
    return o;
}

TEST(FichiersAbimes, ASoundThatLiesAboutItsSizeCannotBeOpened) {
    const std::string cadeau = LireLivre("cadeau.wav");
    // The fixed offsets hold only if the data chunk starts at 12 + 8 + 16 = 36.
    ASSERT_EQ(cadeau.substr(DebutData, 4), "data");
    // The note chunk declares 3 bytes and carries a fourth as padding; a reader that skipped just
    // 3 would look for the next chunk one byte too early.
    const std::vector<CasSon> cas = {
        {"as shipped", [](std::string o) { return o; }, nullptr},
        {"an odd chunk padded before the data",
         [](std::string o) { return AvecBloc(o, std::string("note\x03\0\0\0abc\0", 12)); },
         nullptr},
        {"bytes after the RIFF chunk", [](std::string o) { return o + "xyz"; }, nullptr},
        {"data said to be 4 GiB",
         [](std::string o) {
             // Added in 32 bits to the 44 bytes before the sound, this would wrap round to 28 and
             // seem to fit.
             Ecrire32(o, LongueurData, 0xFFFFFFF0u);
             return o;
         },
         "le bloc « data » déclare 4294967280 octets, au-delà de la fin du fichier"},
        {"RIFF and data said to be 4 GiB",
         [](std::string o) {
             // Both sizes lie, and the message must name RIFF, the outer one. Its length plus the
             // 8 header bytes would wrap to 0 in 32 bits.
             Ecrire32(o, LongueurRiff, 0xFFFFFFF8u);
             Ecrire32(o, LongueurData, 0xFFFFFFF0u);
             return o;
         },
         "le bloc « RIFF » déclare 4294967288 octets, au-delà de la fin du fichier"},
        {"cut at half",
         [](std::string o) {
             // The RIFF length is corrected to the shorter file, leaving the data length as the
             // one that lies.
             o.resize(o.size() / 2);
             Ecrire32(o, LongueurRiff, static_cast<std::uint32_t>(o.size() - 8));
             return o;
         },
         "le bloc « data » déclare 51160 octets, au-delà de la fin du fichier"},
        {"a chunk before the data says too much",
         [](std::string o) { return AvecBloc(o, std::string("LIST\x00\x00\x00\x7F", 8)); },
         "le bloc « LIST » déclare 2130706432 octets, au-delà de la fin du fichier"},
    };
    for (const CasSon& c : cas) {
        SCOPED_TRACE(c.Nom);
        const std::string octets = c.Faire(cadeau);
        zelvik::test::TDossierTemp dossier;
        dossier.Ecrire("zelvdata/cadeau.wav", octets);
        TLecteurSon lecteur;
        const auto erreur = lecteur.Ouvrir("zelvdata\\cadeau.wav", dossier.Chemin());
        // The same bytes are checked in memory, without a file. Ouvrir wraps the cause in its
        // sentence; VerifierTaillesWav must give it bare, or nothing when the sizes hold.
        const auto enMemoire =
            VerifierTaillesWav(std::as_bytes(std::span(octets.data(), octets.size())));
        if (!c.Cause) {
            EXPECT_EQ(erreur, std::nullopt);
            EXPECT_EQ(enMemoire, std::nullopt);
            continue;
        }
        EXPECT_EQ(erreur, "Impossible d'ouvrir le fichier zelvdata\\cadeau.wav : " +
                              std::string(c.Cause) + ".");
        EXPECT_EQ(enMemoire, c.Cause);
        // Playing after a failed opening must be harmless and count no start.
        lecteur.Jouer();
        EXPECT_EQ(lecteur.Departs(), 0);
    }
}

// Stored as the mixer plays them, the sounds are not converted one by one at start-up.
TEST(FichiersAbimes, TheShippedSoundsAreInTheMixersFormat) {
    for (const char* nom : {"cadeau.wav", "porteouv.wav", "perduvie.wav", "gameover.wav",
                            "nivfini.wav", "toutfini.wav"}) {
        SCOPED_TRACE(nom);
        const auto chemin = std::filesystem::path(ZELVIK_DONNEES) / nom;
        SDL_AudioSpec format{};
        Uint8* octets = nullptr;
        Uint32 taille = 0;
        // SDL_LoadWAV reports the format stored in the file and does not convert, so the
        // comparison below is with the file itself.
        ASSERT_NE(SDL_LoadWAV(chemin.c_str(), &format, &octets, &taille), nullptr)
            << SDL_GetError();
        SDL_FreeWAV(octets);
        EXPECT_EQ(format.freq, FrequenceMixeur);
        EXPECT_EQ(format.channels, VoiesMixeur);
        EXPECT_EQ(format.format, MIX_DEFAULT_FORMAT);
    }
}

} // namespace
} // namespace zelvik::ecrans::test
