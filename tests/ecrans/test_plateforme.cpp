/*
 * Checks the layer between the game and Qt piece by piece: the fixed-size window, bitmap loading,
 * drawing cells on the level picture, JPEG decoding and sound players. Pictures and sounds are
 * generated by the tests, and those that go through a file are written to a temporary folder, then
 * asked for by a name with backslashes. Loading returns an optional text, where no value means
 * success. Sounds play in real time, so their tests wait on the event loop for a state to change.
 */
#include "ecrans/plateforme/bitmap.h"
#include "ecrans/plateforme/fiche.h"
#include "ecrans/plateforme/jpeg.h"
#include "ecrans/plateforme/son.h"
#include "support/donnees.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <span>

namespace zelvik::ecrans::test {
namespace {

TEST(Fiche, AScreenFillsTheAvailableAreaAtAFixedSizeWithTheCloseBoxOnly) {
    TFiche fiche(QStringLiteral("Zelvik 2.0"), Qt::red);
    fiche.MontrerMaximisee();
    // The frame is known only once the window system has shown the window, so the geometry is read
    // after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fiche));
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(fiche.frameGeometry(), zone) << "the frame included, whatever its thickness";
    EXPECT_EQ(fiche.minimumSize(), fiche.maximumSize()) << "nothing to resize or maximise";
    EXPECT_EQ(fiche.size(), fiche.minimumSize());
    const Qt::WindowFlags drapeaux = fiche.windowFlags();
    EXPECT_TRUE(drapeaux.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(drapeaux.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(drapeaux.testFlag(Qt::WindowMaximizeButtonHint));
    fiche.close();
}

struct CasBitmap {
    const char* Nom;
    std::string Octets; // written as zelvdata/mur.bmp; empty name: no file at all
    // Decides whether the file is written. The "missing" and "empty" cases both have no bytes, and
    // only this field tells them apart.
    bool Fichier;
    std::optional<std::string> Erreur;
};

TEST(Bitmap, LoadingReportsTheGamesOwnTexts) {
    // The damaged cases are made from this valid file: one keeps its first 20 bytes, another puts
    // the 8 bytes of a PNG signature in front.
    const std::string bon = OctetsBmp(Carre(qRgb(1, 2, 3), 0, 40));
    const std::vector<CasBitmap> cas = {
        {"valid", bon, true, std::nullopt},
        {"missing", "", false, "Impossible d'ouvrir le fichier zelvdata\\mur.bmp."},
        {"empty", "", true, "Image bitmap incorrecte."},
        {"not a picture", "ceci n'est pas une image", true, "Image bitmap incorrecte."},
        {"header cut short", bon.substr(0, 20), true, "Image bitmap incorrecte."},
        {"another format", std::string("\x89PNG\r\n\x1a\n", 8) + bon, true,
         "Image bitmap incorrecte."},
    };
    for (const CasBitmap& c : cas) {
        SCOPED_TRACE(c.Nom);
        zelvik::test::TDossierTemp dossier;
        if (c.Fichier) {
            dossier.Ecrire("zelvdata/mur.bmp", c.Octets);
        }
        TBitmap bitmap;
        EXPECT_EQ(bitmap.Charger("zelvdata\\mur.bmp", dossier.Chemin()), c.Erreur);
        // A bitmap is empty exactly when loading gave an error, so a failed load leaves no partial
        // picture.
        EXPECT_EQ(bitmap.Vide(), c.Erreur.has_value());
    }
}

TEST(Bitmap, NamesAreFoundWhateverTheirCaseOnDisk) {
    zelvik::test::TDossierTemp dossier;
    // Both the folder and the file differ in case from the name asked for below, so each part of
    // the path has to be matched without regard to case.
    dossier.Ecrire("ZelvData/ZELVIV7.BMP", OctetsBmp(Carre(qRgb(9, 9, 9), 0, 40)));
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Charger("zelvdata\\zelvIV7.bmp", dossier.Chemin()), std::nullopt);
    EXPECT_EQ(bitmap.Largeur(), 40);
}

TEST(Bitmap, BlackIsLeftOutOnlyInTheSeeThroughForm) {
    // The coloured square starts at 10, which leaves pixel (0, 0) black and puts (20, 20) inside
    // the colour.
    QImage image = Carre(qRgb(200, 10, 10), 10, 30);
    image.setPixel(11, 11, qRgb(0, 0, 1)); // near black is a colour like any other
    TBitmap bitmap;
    bitmap.Prendre(image);
    EXPECT_EQ(bitmap.Opaque().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(bitmap.Transparente().pixel(0, 0)), 0);
    EXPECT_EQ(bitmap.Transparente().pixel(20, 20), qRgb(200, 10, 10));
    EXPECT_EQ(bitmap.Transparente().pixel(11, 11), qRgb(0, 0, 1));
}

QByteArray Jpeg(const QImage& image) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    // The high quality keeps the loss small, so that decoded colours can be compared within a
    // narrow margin.
    image.save(&tampon, "JPEG", 95);
    return octets;
}

TJpegDecode Decoder(const QByteArray& octets) {
    // The span views the array without copying it, so the bytes must live until the decoder
    // returns; a temporary passed as the argument does.
    return DecoderJpeg(std::as_bytes(std::span(octets.constData(), octets.size())));
}

// A cell drawn on the level picture replaces what was there, black included, and stays inside
// the picture, whatever form its bitmap is in.
TEST(Decor, ACellReplacesItsSquareAndNothingElse) {
    struct TCas {
        const char* Nom;
        QPoint Position;
        QImage::Format Forme;
        QRect Change; // the pixels of the picture that must now be the cell's
    };
    // The changed area is the 40 by 40 cell cut to the 800 by 480 picture. At (-20, -30) the cell
    // covers x from -20 to 19 and y from -30 to 9, which leaves 20 by 10 pixels at the origin. At
    // (800, 0) it starts just past the last column, 799, so nothing changes.
    const std::vector<TCas> cas = {
        {"inside, as the game screen's bitmaps are",
         {40, 80},
         QImage::Format_RGB32,
         {40, 80, 40, 40}},
        {"inside, in another form", {40, 80}, QImage::Format_ARGB32, {40, 80, 40, 40}},
        {"across the bottom right corner", {780, 460}, QImage::Format_RGB32, {780, 460, 20, 20}},
        {"across the top left corner", {-20, -30}, QImage::Format_RGB32, {0, 0, 20, 10}},
        {"outside", {800, 0}, QImage::Format_RGB32, {}},
    };
    QWidget fenetre;
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TDecor decor(&fenetre, {0, 0, 800, 480});
        QImage fond(40, 40, QImage::Format_RGB32);
        fond.fill(qRgb(0, 0, 255));
        // 20 by 12 blue cells cover the whole picture, so a pixel that the tested cell does not
        // reach has a known colour.
        for (int x = 0; x < 800; x += 40) {
            for (int y = 0; y < 480; y += 40) {
                decor.Dessiner({x, y}, fond);
            }
        }
        // Black at two corners of the cell: an opaque copy keeps them, each in its place.
        QImage cellule = Carre(qRgb(255, 0, 0), 0, 40).convertToFormat(c.Forme);
        cellule.setPixel(0, 0, qRgb(0, 0, 0));
        cellule.setPixel(39, 39, qRgb(0, 0, 0));
        decor.Dessiner(c.Position, cellule);
        for (int x = 0; x < 800; ++x) {
            for (int y = 0; y < 480; ++y) {
                const QPoint point(x, y);
                // Position inside the cell, used to find its two black corners. For the cell at
                // (-20, -30), corner (39, 39) lands on (19, 9) and must be black, while corner (0,
                // 0) falls outside the picture.
                const QPoint dansLaCellule = point - c.Position;
                const bool coin = dansLaCellule == QPoint(0, 0) || dansLaCellule == QPoint(39, 39);
                const QRgb attendu = !c.Change.contains(point) ? qRgb(0, 0, 255)
                                     : coin                    ? qRgb(0, 0, 0)
                                                               : qRgb(255, 0, 0);
                if (decor.Canevas().pixel(point) != attendu) {
                    ADD_FAILURE() << "pixel " << x << ", " << y;
                    // Stops at the first wrong pixel; a bad copy could otherwise report up to
                    // 384,000 failures.
                    return;
                }
            }
        }
    }
}

TEST(Jpeg, DecodesABaselinePictureAtItsOwnSize) {
    QImage image(800, 480, QImage::Format_RGB32);
    image.fill(qRgb(30, 140, 220));
    const TJpegDecode decode = Decoder(Jpeg(image));
    ASSERT_FALSE(decode.Image.isNull()) << decode.Erreur;
    EXPECT_EQ(decode.Image.size(), QSize(800, 480));
    const QRgb pixel = decode.Image.pixel(400, 240);
    // JPEG is lossy, so each channel may differ slightly from the colour that was encoded.
    EXPECT_NEAR(qRed(pixel), 30, 4);
    EXPECT_NEAR(qGreen(pixel), 140, 4);
    EXPECT_NEAR(qBlue(pixel), 220, 4);
}

TEST(Jpeg, ADamagedPictureGivesAnErrorAndNoPicture) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(qRgb(200, 100, 50));
    const QByteArray bon = Jpeg(image);
    QByteArray entete = bon;
    // Bytes 0 and 1 are the start marker, and byte 3 is the code of the marker that follows it.
    // Writing to this copy leaves the valid picture unchanged for the other cases.
    entete[3] = '\x00'; // the first marker damaged
    const std::vector<std::pair<const char*, QByteArray>> cas = {
        {"empty", QByteArray()},
        {"not a JPEG", QByteArray("ceci n'est pas une image")},
        {"only the start marker", bon.left(2)},
        {"cut in the middle", bon.left(bon.size() / 2)},
        {"damaged marker", entete},
    };
    for (const auto& [nom, octets] : cas) {
        SCOPED_TRACE(nom);
        const TJpegDecode decode = Decoder(octets);
        // Holds for the picture cut in the middle too: rows already decoded must not be handed
        // over as a result.
        EXPECT_TRUE(decode.Image.isNull());
        EXPECT_FALSE(decode.Erreur.empty());
    }
}

TEST(Son, AFileThatCannotBeOpenedIsReportedWithItsCause) {
    zelvik::test::TDossierTemp dossier;
    dossier.Ecrire("zelvdata/abime.wav", "RIFF\x04\x00\x00\x00WAVE");
    TLecteurSon absent;
    EXPECT_EQ(absent.Ouvrir("zelvdata\\cadeau.wav", dossier.Chemin()),
              "Impossible d'ouvrir le fichier zelvdata\\cadeau.wav : fichier introuvable.");
    TLecteurSon abime;
    const auto erreur = abime.Ouvrir("zelvdata\\abime.wav", dossier.Chemin());
    ASSERT_TRUE(erreur);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The rest of the text comes from the audio library and is not compared word for word.
    EXPECT_EQ(erreur->rfind("Impossible d'ouvrir le fichier zelvdata\\abime.wav : ", 0), 0u)
        << *erreur;
    EXPECT_GT(erreur->size(),
              std::string("Impossible d'ouvrir le fichier zelvdata\\abime.wav : .").size())
        << "the audio library's own text is missing";
    // A player whose file failed stays silent.
    abime.Jouer();
    EXPECT_EQ(abime.Departs(), 0);
}

// The condition is tested before any wait, so one that already holds returns at once. QTest::qWait
// keeps the event loop running between tries, and false means that the time ran out.
bool Attendre(const std::function<bool()>& condition, int millisecondes) {
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > millisecondes) {
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}

TEST(Son, PlayStartsAtOnceNeverDoublesAndRewindsASoundThatEnded) {
    zelvik::test::TDossierTemp dossier;
    dossier.Ecrire("zelvdata/cadeau.wav", OctetsWav(800));
    TLecteurSon lecteur;
    ASSERT_EQ(lecteur.Ouvrir("zelvdata\\cadeau.wav", dossier.Chemin()), std::nullopt);

    lecteur.Jouer();
    EXPECT_TRUE(lecteur.EnLecture()) << "Play returns while the sound plays";
    // Called straight after the first start, with no wait between, so that the sound is still
    // playing.
    lecteur.Jouer();
    EXPECT_EQ(lecteur.Departs(), 1) << "a sound still playing is neither restarted nor doubled";

    ASSERT_TRUE(Attendre([&] { return !lecteur.EnLecture(); }, 5000));
    lecteur.Jouer();
    EXPECT_EQ(lecteur.Departs(), 2) << "a sound that ended plays again from its beginning";
    EXPECT_TRUE(lecteur.EnLecture());
}

TEST(Son, PlayersHaveTheirOwnChannels) {
    zelvik::test::TDossierTemp dossier;
    dossier.Ecrire("zelvdata/a.wav", OctetsWav(300));
    dossier.Ecrire("zelvdata/b.wav", OctetsWav(300));
    TLecteurSon a;
    TLecteurSon b;
    ASSERT_EQ(a.Ouvrir("zelvdata\\a.wav", dossier.Chemin()), std::nullopt);
    ASSERT_EQ(b.Ouvrir("zelvdata\\b.wav", dossier.Chemin()), std::nullopt);
    a.Jouer();
    b.Jouer();
    // Read after both starts: a channel shared by the two players would let the second start cut
    // off the first.
    EXPECT_TRUE(a.EnLecture());
    EXPECT_TRUE(b.EnLecture());
}

} // namespace
} // namespace zelvik::ecrans::test
