/*
 * Makes the data and the surroundings that the screen tests run on. TDonneesJeu fills a temporary
 * folder with generated pictures and sounds, each colour worked out from a cell kind or frame
 * number so that a test can recognise it on screen. PreparerEcrans adds the level file, resets the
 * shared game state and links the screens. Message boxes go through one replaceable handler, which
 * either records them or fails the test.
 */
#include "support/donnees.h"

#include "ecrans/ZelvInst.h"
#include "ecrans/ZelvJeu.h"
#include "ecrans/ZelvMain.h"
#include "jeu/etat.h"

#include "tools/plan_texte.h"

#include <QBuffer>
#include <QSlider>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace zelvik::ecrans::test {

namespace {

// In the order of the TTypeCase values, because the constructor indexes this table by kind; a
// swapped pair would save a colour under the wrong name.
constexpr std::array<const char*, NbTypesCase> NomsCases = {
    "mur.bmp",      "fenetre.bmp",  "tourelle.bmp", "vide.bmp",    "echelle.bmp",
    "corde.bmp",    "escagd.bmp",   "escadg.bmp",   "beton.bmp",   "plandeau.bmp",
    "barresus.bmp", "portefer.bmp", "boutcord.bmp", "boutech.bmp", "cordesus.bmp",
};
constexpr std::array<const char*, 6> NomsSons = {"cadeau.wav",   "perduvie.wav", "nivfini.wav",
                                                 "gameover.wav", "toutfini.wav", "porteouv.wav"};

// Appends the lowest `taille` bytes, least significant first, as wave files need: 22050 (0x5622)
// on 4 bytes gives 22 56 00 00.
void Ajouter(std::string& octets, std::uint32_t valeur, int taille) {
    for (int k = 0; k < taille; ++k) {
        octets.push_back(static_cast<char>((valeur >> (8 * k)) & 0xFF));
    }
}

} // namespace

std::string OctetsBmp(const QImage& image) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&tampon, "BMP");
    return octets.toStdString();
}

// `fin` is excluded: 10 and 30 give a 20 x 20 square, 0 and 40 cover the whole picture.
QImage Carre(QRgb couleur, int debut, int fin, QRgb fond) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(fond);
    for (int y = debut; y < fin; ++y) {
        for (int x = debut; x < fin; ++x) {
            image.setPixel(x, y, couleur);
        }
    }
    return image;
}

std::string OctetsWav(int millisecondes) {
    constexpr std::uint32_t frequence = 22050;
    // For 60 ms this gives 1323 samples, hence 2646 data bytes. The product stays within 32 bits
    // up to 194783 ms.
    const std::uint32_t echantillons = frequence * static_cast<std::uint32_t>(millisecondes) / 1000;
    const std::uint32_t donnees = echantillons * 2;
    std::string octets = "RIFF";
    // The size leaves out the first 8 bytes of the file: the header has 44, so 36 remain besides
    // the data.
    Ajouter(octets, 36 + donnees, 4);
    octets += "WAVEfmt ";
    Ajouter(octets, 16, 4);
    Ajouter(octets, 1, 2); // PCM
    Ajouter(octets, 1, 2); // mono
    Ajouter(octets, frequence, 4);
    // Bytes per second, then bytes per sample and bits per sample. The three must agree: 22050 x 2
    // = 44100, 2 and 16.
    Ajouter(octets, frequence * 2, 4);
    Ajouter(octets, 2, 2);
    Ajouter(octets, 16, 2);
    octets += "data";
    Ajouter(octets, donnees, 4);
    octets.append(donnees, '\0');
    return octets;
}

// Components stay within 0..255 for every kind: the last one, 14, gives (188, 74, 130).
QRgb CouleurCase(int kind) {
    return qRgb(20 + 12 * kind, 200 - 9 * kind, 60 + 5 * kind);
}

// Frame 39 gives (133, 196, 220). The fixed blue of 220 is above that of any cell kind, so a frame
// never has a cell's colour.
QRgb CouleurSprite(int numero) {
    return qRgb(250 - 3 * numero, 40 + 4 * numero, 220);
}

TDonneesJeu::TDonneesJeu() {
    for (int kind = 0; kind < NbTypesCase; ++kind) {
        QImage image = Carre(CouleurCase(kind), 0, 40);
        image.setPixel(0, 0, qRgb(0, 0, 0));
        Ecrire(std::filesystem::path("zelvdata") / NomsCases[static_cast<std::size_t>(kind)],
               OctetsBmp(image));
    }
    Ecrire("zelvdata/cadeau.bmp", OctetsBmp(Carre(CouleurCadeau, DebutCadeau, FinCadeau)));
    for (int n = 0; n < 40; ++n) {
        const int debut = n == 0 ? DebutSprite0 : n == 1 ? DebutSprite1 : 10;
        const int fin = n == 0 ? FinSprite0 : n == 1 ? FinSprite1 : 30;
        // The frames' names keep the case the game spells them with.
        Ecrire("zelvdata/zelvIV" + std::to_string(n) + ".bmp",
               OctetsBmp(Carre(CouleurSprite(n), debut, fin)));
    }
    for (const char* nom : NomsSons) {
        Ecrire(std::filesystem::path("zelvdata") / nom, OctetsWav(60));
    }
}

// A file that does not exist is no error: remove then just returns false.
void TDonneesJeu::Supprimer(const std::filesystem::path& relatif) const {
    std::filesystem::remove(Base() / relatif);
}

void TDonneesJeu::EcrireNiveaux(const TNiveaux& niveaux) const {
    Ecrire("zelvdata/Niveaux.Dat", zelvik::test::OctetsFichier(niveaux));
}

TNiveaux NiveauxCourts() {
    TNiveau niveau{};
    // Cells that the lines below do not cover stay walls.
    niveau.Plan.Octets.fill(tcMur);
    const std::vector<std::string> lignes = {
        "................BBBB", "................B..B", "................BBBB",
        "....................", "....................", "....................",
        "....................", "....................", "....................",
        "....................", ".....D..............", "####################",
    };
    const auto erreur = RemplirPlan(niveau.Plan, lignes, 0, 0);
    // EXPECT rather than ASSERT, which returns without a value and so cannot be used in a function
    // that returns one.
    EXPECT_FALSE(erreur) << *erreur;
    niveau.DepartJoueur = {1, 10};
    for (int i = 1; i <= MaxEnnemis; ++i) {
        // Integer division puts enemies 1 and 2 at column 17, 3 and 4 at column 18: the two free
        // cells inside the concrete.
        niveau.DepartEnnemis[i] = {static_cast<std::int8_t>(16 + (i + 1) / 2), 1};
    }
    niveau.NbCadeaux = 1;
    niveau.Cadeaux[1] = {3, 10};
    TNiveaux niveaux{};
    for (int i = 1; i <= NbNiveaux; ++i) {
        niveaux[i] = niveau;
    }
    return niveaux;
}

TBoitesEnregistrees::TBoitesEnregistrees(std::function<void(const TBoite&)> reponse) {
    ChoisirAfficheurBoites([this, reponse = std::move(reponse)](const TBoite& boite) {
        // Written down before `reponse` runs, so the list keeps the order in which boxes appeared
        // even if the answer brings up another.
        Boites.push_back((boite.Titre + QStringLiteral(": ") + boite.Texte).toStdString());
        if (reponse) {
            reponse(boite);
        }
    });
}

// The handler holds a pointer to this object, so it must be replaced before the object goes. The
// refusing handler takes over, whichever one was there before.
TBoitesEnregistrees::~TBoitesEnregistrees() {
    RefuserLesBoites();
}

void RefuserLesBoites() {
    ChoisirAfficheurBoites([](const TBoite& boite) {
        ADD_FAILURE() << "unexpected box " << boite.Titre.toStdString() << ": "
                      << boite.Texte.toStdString();
    });
}

void PreparerEcrans(const TDonneesJeu& donnees, const TNiveaux& niveaux,
                    std::optional<TFormMain>& formMain, TFormJeu& formJeu, TFormInst& formInst) {
    ReinitialiserEtat();
    donnees.EcrireNiveaux(niveaux);
    formMain.emplace(donnees.Base());
    // A failed ASSERT leaves only this function, with the screens neither linked nor shown; the
    // calling test goes on unless it checks for the failure.
    ASSERT_EQ(formJeu.OuvrirSons(donnees.Base()), std::nullopt);
    ASSERT_EQ(formJeu.FormCreate(donnees.Base()), std::nullopt);
    formMain->Relier(formJeu, formInst);
    formMain->TrackVitesse->setValue(4);
    formMain->MontrerMaximisee();
}

} // namespace zelvik::ecrans::test
