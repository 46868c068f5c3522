/*
 * Exercises the game screen from outside with key events, damaged picture files, focus changes and
 * clock commands. Key handling and loading failures are tested on a bare TFormJeu; the rest uses a
 * fixture that has loaded sounds and pictures and fixed the size at 800 by 600, so that pixel
 * positions are known. Keys leave their requests in the shared Etat (Touche, DemandeFeu, Abandon),
 * where the tests read them back. Drawing is checked by grabbing the screen into an image and
 * comparing exact colours, and message boxes through a recorder whose callback looks at the state
 * while a box is up.
 */
#include "ecrans/ZelvJeu.h"
#include "jeu/etat.h"
#include "support/donnees.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace zelvik::ecrans::test {
namespace {

// The keys write into the global Etat, so a direction or fire request left by one test would
// otherwise show up in the next.
class EcranJeu : public testing::Test {
  protected:
    void SetUp() override { ReinitialiserEtat(); }
    void TearDown() override { ReinitialiserEtat(); }
};

// One key event as the window system delivers it.
struct TEvenementTouche {
    bool Appui;
    int Touche;
    // Left at false by the two plain helpers below; only the repeat helpers set it.
    bool Repetition = false;
};

// sendEvent hands the event straight to the widget and returns once it is handled. The target
// therefore needs no focus, Etat can be read at once, and the event may live on the stack.
void Envoyer(QWidget& cible, const TEvenementTouche& e) {
    QKeyEvent evenement(e.Appui ? QEvent::KeyPress : QEvent::KeyRelease, e.Touche, Qt::NoModifier,
                        QString(), e.Repetition);
    QApplication::sendEvent(&cible, &evenement);
}

constexpr TEvenementTouche Appui(int touche) {
    return {true, touche};
}
constexpr TEvenementTouche Relache(int touche) {
    return {false, touche};
}
// A held key on X11: a release and a press, both marked as repeats.
constexpr TEvenementTouche RelacheRepetee(int touche) {
    return {false, touche, true};
}
constexpr TEvenementTouche AppuiRepete(int touche) {
    return {true, touche, true};
}

// ToucheAvant is written into Etat before the events, so a case can start with a direction already
// set. Touche and DemandeFeu are the values expected after the last event.
struct CasClavier {
    const char* Nom;
    std::uint8_t ToucheAvant;
    std::vector<TEvenementTouche> Evenements;
    std::uint8_t Touche;
    bool DemandeFeu;
};

TEST_F(EcranJeu, KeysSetTheDirectionAndTheFireRequest) {
    // The direction holds only the latest decision, not the set of held keys. Left pressed, right
    // pressed, left released gives none although right is still down; right's next repeated press
    // sets it again. A release marked as a repeat is ignored, otherwise a held arrow would flicker
    // to none. A press that is neither an arrow nor space also clears the direction, while its
    // release does nothing.
    const std::vector<CasClavier> cas = {
        {"left", 0, {Appui(Qt::Key_Left)}, DirGauche, false},
        {"up", 0, {Appui(Qt::Key_Up)}, DirHaut, false},
        {"right", 0, {Appui(Qt::Key_Right)}, DirDroite, false},
        {"down", 0, {Appui(Qt::Key_Down)}, DirBas, false},
        {"arrow released", 0, {Appui(Qt::Key_Left), Relache(Qt::Key_Left)}, DirAucune, false},
        {"held left, right pressed, left released",
         0,
         {Appui(Qt::Key_Left), Appui(Qt::Key_Right), Relache(Qt::Key_Left)},
         DirAucune,
         false},
        {"then the held right repeats",
         0,
         {Appui(Qt::Key_Left), Appui(Qt::Key_Right), Relache(Qt::Key_Left),
          RelacheRepetee(Qt::Key_Right), AppuiRepete(Qt::Key_Right)},
         DirDroite,
         false},
        {"a held key's repeats never release it",
         0,
         {Appui(Qt::Key_Left), RelacheRepetee(Qt::Key_Left), AppuiRepete(Qt::Key_Left),
          RelacheRepetee(Qt::Key_Left)},
         DirGauche,
         false},
        {"releasing any arrow clears the direction",
         DirDroite,
         {Relache(Qt::Key_Up)},
         DirAucune,
         false},
        {"space while an arrow is held",
         0,
         {Appui(Qt::Key_Left), Appui(Qt::Key_Space)},
         DirGauche,
         true},
        {"releasing space keeps the request",
         0,
         {Appui(Qt::Key_Space), Relache(Qt::Key_Space)},
         DirAucune,
         true},
        {"another key down", DirHaut, {Appui(Qt::Key_A)}, DirAucune, false},
        {"a modifier down", DirHaut, {Appui(Qt::Key_Shift)}, DirAucune, false},
        {"tab is another key", DirHaut, {Appui(Qt::Key_Tab)}, DirAucune, false},
        {"another key's release changes nothing", DirHaut, {Relache(Qt::Key_A)}, DirHaut, false},
    };
    // One form serves all the cases, and keys pressed in earlier ones are not always released.
    // Only the two fields of Etat are put back, so the outcome has to follow from them and the
    // events.
    TFormJeu formJeu;
    for (const CasClavier& c : cas) {
        SCOPED_TRACE(c.Nom);
        Etat.Touche = c.ToucheAvant;
        Etat.DemandeFeu = false;
        for (const TEvenementTouche& e : c.Evenements) {
            Envoyer(formJeu, e);
        }
        EXPECT_EQ(Etat.Touche, c.Touche);
        EXPECT_EQ(Etat.DemandeFeu, c.DemandeFeu);
    }
}

// The three last fields say how far loading got: cell pictures filled, gift and enemy images
// created, animation frames filled.
struct CasImage {
    const char* Nom;
    std::filesystem::path Fichier;
    std::string Octets; // empty: the file is removed
    std::string Erreur;
    int CasesChargees;
    bool ImagesFaites;
    int SpritesCharges;
};

TEST_F(EcranJeu, FormCreateStopsAtTheFirstPictureThatFails) {
    // Loading goes through the cells, the gift picture and then the frames. A bad plandeau.bmp
    // leaves the 9 cells before it filled; a missing cadeau.bmp comes after 15 cells but before
    // the images are made; a missing zelvIV12.bmp leaves frames 0 to 11.
    const std::vector<CasImage> cas = {
        {"missing cell picture", "zelvdata/mur.bmp", "",
         "Impossible d'ouvrir le fichier zelvdata\\mur.bmp.", 0, false, 0},
        {"corrupt cell picture", "zelvdata/plandeau.bmp", "BM pas une image",
         "Image bitmap incorrecte.", 9, false, 0},
        {"missing gift picture", "zelvdata/cadeau.bmp", "",
         "Impossible d'ouvrir le fichier zelvdata\\cadeau.bmp.", 15, false, 0},
        {"missing frame", "zelvdata/zelvIV12.bmp", "",
         "Impossible d'ouvrir le fichier zelvdata\\zelvIV12.bmp.", 15, true, 12},
    };
    for (const CasImage& c : cas) {
        SCOPED_TRACE(c.Nom);
        TDonneesJeu donnees;
        if (c.Octets.empty()) {
            donnees.Supprimer(c.Fichier);
        } else {
            donnees.Ecrire(c.Fichier, c.Octets);
        }
        TFormJeu formJeu;
        // The returned optional is compared with a text, so an empty one, meaning success, fails
        // the check.
        EXPECT_EQ(formJeu.FormCreate(donnees.Base()), c.Erreur);
        EXPECT_FALSE(formJeu.ImagesChargees());
        for (int kind = 0; kind < NbTypesCase; ++kind) {
            // Checks both sides of the stopping point: with 9 loaded, kinds 0 to 8 must hold a
            // picture and those from 9 up must be empty.
            EXPECT_EQ(formJeu.ImagesCases[static_cast<std::size_t>(kind)].Vide(),
                      kind >= c.CasesChargees);
        }
        EXPECT_EQ(formJeu.ImagesCadeaux[1] != nullptr, c.ImagesFaites);
        EXPECT_EQ(formJeu.ImagesEnnemis[4] != nullptr, c.ImagesFaites);
        for (int n = 0; n < NbSprites; ++n) {
            EXPECT_EQ(formJeu.Sprites[static_cast<std::size_t>(n)].Vide(), n >= c.SpritesCharges);
        }
    }
}

TEST_F(EcranJeu, SoundsOpenInTheOrderOfTheirPlayers) {
    TDonneesJeu donnees;
    // Two sounds are missing so that the one named reveals the order: gameover.wav is tried before
    // porteouv.wav.
    donnees.Supprimer("zelvdata/gameover.wav");
    donnees.Supprimer("zelvdata/porteouv.wav");
    TFormJeu formJeu;
    EXPECT_EQ(formJeu.OuvrirSons(donnees.Base()),
              "Impossible d'ouvrir le fichier zelvdata\\gameover.wav : fichier introuvable.");
}

// A game screen with every picture loaded, laid out at its design size.
class EcranJeuCharge : public EcranJeu {
  protected:
    void SetUp() override {
        // This override replaces the base one, so the reset of Etat has to be called explicitly.
        EcranJeu::SetUp();
        ASSERT_EQ(formJeu.OuvrirSons(donnees.Base()), std::nullopt);
        ASSERT_EQ(formJeu.FormCreate(donnees.Base()), std::nullopt);
        formJeu.resize(800, 600);
    }
    // Covers the whole visible grid with one kind of cell, giving the pixel checks a known
    // background.
    void DessinerNiveau(TTypeCase kind) {
        for (int x = 0; x < NbColonnesVisibles; ++x) {
            for (int y = 0; y < NbLignesVisibles; ++y) {
                formJeu.DessinerCase(PixelColonne(x), PixelLigne(y), DessinDeCase(kind));
            }
        }
    }

    TDonneesJeu donnees;
    TFormJeu formJeu;
};

TEST_F(EcranJeuCharge, FiguresGiftsAndDoorStackAndShowTheLevelThroughTheirBlack) {
    DessinerNiveau(tcVide);
    formJeu.DessinerCase(PixelColonne(7), PixelLigne(3), DessinDeCase(tcEchelle));
    TBitmap porte;
    // A brown door with one black pixel at (1, 1), to tell whether the door's black is drawn or
    // left transparent.
    QImage imagePorte = Carre(qRgb(160, 110, 40), 0, 40);
    imagePorte.setPixel(1, 1, qRgb(0, 0, 0));
    porte.Prendre(imagePorte);
    formJeu.ImagePorteOuv->DonnerImage(porte);

    // Everything in cell (2, 2); the player alone in the ladder cell (7, 3).
    const int g = PixelColonne(2), h = PixelLigne(2);
    formJeu.PlacerImage(ImagePorteOuv, g, h);
    formJeu.PlacerImage(ImageJou, g, h);
    formJeu.MontrerSprite(ImageJou, 0);
    formJeu.PlacerImage(ImageCadeau(1), g, h);
    formJeu.PlacerImage(ImageEnnemi(1), g, h);
    formJeu.MontrerSprite(ImageEnnemi(1), 1);
    // Gifts and enemies from the second on are hidden so that none of them can cover a pixel read
    // below.
    for (int j = 2; j <= MaxCadeaux; ++j) {
        formJeu.CacherImage(ImageCadeau(j));
    }
    for (int i = 2; i <= MaxEnnemis; ++i) {
        formJeu.CacherImage(ImageEnnemi(i));
    }
    const QImage vue = formJeu.grab().toImage();

    // The figures are nested squares, so moving from the centre of the cell towards its corner
    // leaves the upper ones one by one: enemy at (20, 20), then gift, then player, then door. Each
    // pixel read therefore belongs to the topmost figure that still reaches it.
    EXPECT_EQ(vue.pixel(g + 20, h + 20), CouleurSprite(1)) << "the enemy is on top";
    EXPECT_EQ(vue.pixel(g + DebutCadeau + 1, h + DebutCadeau + 1), CouleurCadeau)
        << "a gift is over the player";
    EXPECT_EQ(vue.pixel(g + DebutSprite0 + 1, h + DebutSprite0 + 1), CouleurSprite(0))
        << "the player is over the open door";
    EXPECT_EQ(vue.pixel(g + 1, h + 1), qRgb(0, 0, 0))
        << "the open door covers its cell, black included";
    EXPECT_EQ(vue.pixel(g + 3, h + 3), qRgb(160, 110, 40));

    // Only the player moves, so the second picture tests two things: the ladder seen around him in
    // his new cell, and the door uncovered where he stood.
    formJeu.PlacerImage(ImageJou, PixelColonne(7), PixelLigne(3));
    const QImage apres = formJeu.grab().toImage();
    const int gx = PixelColonne(7), hy = PixelLigne(3);
    EXPECT_EQ(apres.pixel(gx + 20, hy + 20), CouleurSprite(0));
    EXPECT_EQ(apres.pixel(gx + 2, hy + 2), CouleurCase(tcEchelle))
        << "the level shows through the figure's black";
    EXPECT_EQ(apres.pixel(gx, hy), qRgb(0, 0, 0)) << "cells are drawn opaque, black included";
    EXPECT_EQ(apres.pixel(g + DebutSprite0 + 1, h + DebutSprite0 + 1), qRgb(160, 110, 40))
        << "the player's old place shows what lies below";
}

TEST_F(EcranJeuCharge, EmbeddedPicturesShowTheirBlackOnlyWhereTheyAreOpaque) {
    formJeu.PlacerImage(ImagePorteOuv, PixelColonne(9), PixelLigne(11));
    DessinerNiveau(tcMur);
    const QImage vue = formJeu.grab().toImage();
    // Reads the expected colour from the embedded picture itself. Converting to RGB32 gives both
    // sides of the comparison the same pixel format.
    const auto ressource = [](const char* nom, int x, int y) {
        return QImage(QString::fromLatin1(nom)).convertToFormat(QImage::Format_RGB32).pixel(x, y);
    };
    const QRgb sarcelle = qRgb(0, 128, 128);
    for (const char* nom : {":/siglecadeaux.bmp", ":/siglevies.bmp", ":/sigleniveau.bmp",
                            ":/porteouv.bmp", ":/joueur.bmp", ":/feu.bmp"}) {
        // The positions read below assume pictures of 40 by 40.
        EXPECT_EQ(QImage(QString::fromLatin1(nom)).size(), QSize(40, 40)) << nom;
    }
    // The next check means something only if this corner is black in the file, so the test stops
    // if it is not.
    ASSERT_EQ(ressource(":/siglevies.bmp", 0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(vue.pixel(680, 520), sarcelle) << "the heart's black shows the screen";
    // The heart's corner is at (680, 520), so screen pixel (700, 540) is its pixel (20, 20).
    EXPECT_EQ(vue.pixel(700, 540), ressource(":/siglevies.bmp", 20, 20));
    EXPECT_EQ(vue.pixel(40, 520), sarcelle) << "the gift box's black shows the screen";
    EXPECT_EQ(vue.pixel(380, 520), ressource(":/sigleniveau.bmp", 0, 0));
    const int g = PixelColonne(9), h = PixelLigne(11);
    // As with the heart, the doorway must be black in the file before its black on screen proves
    // anything.
    ASSERT_EQ(ressource(":/porteouv.bmp", 20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(vue.pixel(g + 20, h + 20), qRgb(0, 0, 0))
        << "the open doorway is black, not the wall";
    EXPECT_EQ(formJeu.ImageFeu->Image().Opaque().pixel(0, 0), ressource(":/feu.bmp", 0, 0));
}

TEST_F(EcranJeuCharge, TheFireIsDrawnOpaqueOnTheLevelAndCountersShowPlainNumbers) {
    TBitmap feu;
    // The square leaves a black margin around the fire, needed to show that the margin hides the
    // wall.
    feu.Prendre(Carre(qRgb(250, 60, 0), 10, 30));
    formJeu.ImageFeu->DonnerImage(feu);
    DessinerNiveau(tcMur);
    formJeu.DessinerCase(PixelColonne(4), PixelLigne(5), DessinFeu);
    formJeu.AfficherNombre(TCompteur::Cadeaux, 12);
    formJeu.AfficherNombre(TCompteur::Niveau, 7);
    formJeu.AfficherNombre(TCompteur::Vies, 0);
    const QImage vue = formJeu.grab().toImage();

    EXPECT_EQ(vue.pixel(PixelColonne(4) + 20, PixelLigne(5) + 20), qRgb(250, 60, 0));
    // Two pixels into the cell lies in the fire's margin: black here, not the wall's colour. The
    // same spot one column further right still shows the wall, so the drawing stays inside its
    // cell.
    EXPECT_EQ(vue.pixel(PixelColonne(4) + 2, PixelLigne(5) + 2), qRgb(0, 0, 0));
    EXPECT_EQ(vue.pixel(PixelColonne(5) + 2, PixelLigne(5) + 2), CouleurCase(tcMur));
    // The fire is painted into the level as a cell; the image object only supplies the picture and
    // must not appear itself.
    EXPECT_FALSE(formJeu.ImageFeu->isVisible());
    EXPECT_EQ(formJeu.LabelCadeaux->text(), "12");
    EXPECT_EQ(formJeu.LabelNiveau->text(), "7");
    EXPECT_EQ(formJeu.LabelVies->text(), "0");
    EXPECT_EQ(formJeu.LabelVies->pos(), QPoint(740, 520));
    EXPECT_EQ(vue.pixel(790, 590), qRgb(0, 128, 128)) << "the screen's teal";
}

TEST_F(EcranJeuCharge, TheClockRunsOnlyWithAnIntervalAndStopsOnClose) {
    // A QTimer with an interval of 0 fires on every pass of the event loop, so starting the clock
    // before a speed is set would make the game race.
    formJeu.ActiverHorloge(true);
    EXPECT_FALSE(formJeu.Horloge.isActive()) << "no speed chosen yet";
    formJeu.Horloge.setInterval(100);
    formJeu.ActiverHorloge(true);
    EXPECT_TRUE(formJeu.Horloge.isActive());
    formJeu.close();
    EXPECT_FALSE(formJeu.Horloge.isActive());
}

TEST_F(EcranJeuCharge, AMessageStopsTheClockWhileItIsOpen) {
    formJeu.show();
    formJeu.Horloge.setInterval(100);
    formJeu.ActiverHorloge(true);
    // Starts at the wrong answer, so the test also fails if the box never comes up.
    bool horlogeDuranteLaBoite = true;
    TBoitesEnregistrees boites(
        [&](const TBoite&) { horlogeDuranteLaBoite = formJeu.Horloge.isActive(); });
    // Returns once the box is dismissed; the clock's state is taken by the recorder's callback in
    // between.
    formJeu.AfficherMessage(TSorteMessage::Avertissement, "Etes-vous prêt ?");
    EXPECT_FALSE(horlogeDuranteLaBoite);
    EXPECT_EQ(boites.Boites, std::vector<std::string>{"Avertissement: Etes-vous prêt ?"});
    formJeu.close();
}

struct CasPerteFocus {
    const char* Nom;
    // Takes the focus, or the player's attention, away from the game screen in the way the case
    // names.
    std::function<void(TFormJeu&)> PerdreLeFocus;
};

TEST_F(EcranJeuCharge, LosingTheFocusReleasesTheHeldKeysButKeepsTheFireRequest) {
    QWidget autre;
    const std::vector<CasPerteFocus> cas = {
        {"another window of the program is activated",
         [&](TFormJeu&) {
             autre.show();
             autre.activateWindow();
             // ASSERT needs a function returning void and leaves only this lambda, not the test
             // around it.
             ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
         }},
        {"the program goes inactive", [](TFormJeu&) { QApplication::setActiveWindow(nullptr); }},
        {"a message box mid-game",
         [](TFormJeu& formJeu) {
             formJeu.AfficherMessage(TSorteMessage::Avertissement, "Etes-vous prêt ?");
         }},
    };
    TBoitesEnregistrees boites;
    for (const CasPerteFocus& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Undoes the previous case: the other window is hidden and the game screen made active
        // again, so that each case starts with a focus to lose.
        autre.hide();
        formJeu.show();
        formJeu.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&formJeu));
        Envoyer(formJeu, Appui(Qt::Key_Right));
        Envoyer(formJeu, Appui(Qt::Key_Space));
        // Makes sure that there is a held direction to release; without it the next check on
        // Touche would prove nothing.
        ASSERT_EQ(Etat.Touche, DirDroite);
        c.PerdreLeFocus(formJeu);
        EXPECT_EQ(Etat.Touche, DirAucune);
        EXPECT_TRUE(Etat.DemandeFeu) << "a fire request already made still counts";
    }
    formJeu.close();
}

struct CasPause {
    const char* Nom;
    int Touche;
    // Both the clock's state before the key and the state required after it: a pause must resume a
    // running game but never start a stopped one.
    bool EnMarche;
    std::vector<std::string> Boites;
};

TEST_F(EcranJeuCharge, PauseAndEscapeStopARunningGameUntilTheirBoxIsClosed) {
    const std::string pause = "Information: Jeu en pause.";
    const std::vector<CasPause> cas = {
        {"Pause", Qt::Key_Pause, true, {pause}},
        {"Escape", Qt::Key_Escape, true, {pause}},
        {"Pause while the clock is stopped", Qt::Key_Pause, false, {}},
    };
    formJeu.show();
    formJeu.Horloge.setInterval(100);
    for (const CasPause& c : cas) {
        SCOPED_TRACE(c.Nom);
        formJeu.ActiverHorloge(c.EnMarche);
        Etat.Touche = DirGauche;
        // Both values are ones a correct pause cannot give, so a callback that did not run is
        // noticed.
        bool horlogePendantLaBoite = true;
        int touchePendantLaBoite = -1;
        TBoitesEnregistrees boites([&](const TBoite&) {
            horlogePendantLaBoite = formJeu.Horloge.isActive();
            // Read while the box is up, to show that the direction is cleared before the box opens
            // and not only after it closes.
            touchePendantLaBoite = Etat.Touche;
        });
        // Returns after the box has been dismissed, so the clock checked below is already the
        // resumed one.
        Envoyer(formJeu, Appui(c.Touche));
        EXPECT_EQ(boites.Boites, c.Boites);
        EXPECT_EQ(Etat.Touche, DirAucune) << "these keys set the direction to none as any other";
        EXPECT_EQ(formJeu.Horloge.isActive(), c.EnMarche) << "the game goes on after the box";
        // Without a box the callback never ran, and the two values still hold their starting
        // contents.
        if (!c.Boites.empty()) {
            EXPECT_FALSE(horlogePendantLaBoite);
            EXPECT_EQ(touchePendantLaBoite, DirAucune);
        }
    }
    formJeu.close();
}

TEST_F(EcranJeuCharge, BackspaceGivesUpTheLifeOnlyBetweenTheTicksOfARunningGame) {
    formJeu.show();
    formJeu.Horloge.setInterval(100);
    formJeu.ActiverHorloge(true);
    // Paused: the box is up and the clock stopped.
    bool abandonPendantLaPause = true;
    TBoitesEnregistrees boites([&](const TBoite&) {
        // Sent from inside the pause box, when the clock is stopped: the request must be dropped,
        // not kept for when the game resumes.
        Envoyer(formJeu, Appui(Qt::Key_Backspace));
        abandonPendantLaPause = Etat.Abandon;
    });
    Envoyer(formJeu, Appui(Qt::Key_Pause));
    EXPECT_EQ(boites.Boites, std::vector<std::string>{"Information: Jeu en pause."});
    EXPECT_FALSE(abandonPendantLaPause);
    EXPECT_FALSE(Etat.Abandon);

    // Sent events are handled directly, without a turn of the event loop, so no tick can come
    // between these lines and use up Abandon.
    Envoyer(formJeu, Appui(Qt::Key_Right));
    Envoyer(formJeu, Appui(Qt::Key_Backspace));
    EXPECT_TRUE(Etat.Abandon);
    // Giving up the life also drops the direction that the right arrow had just set.
    EXPECT_EQ(Etat.Touche, DirAucune);
    // Until the tick reads it, the other keys do nothing.
    Envoyer(formJeu, Appui(Qt::Key_Left));
    // With Abandon pending, neither a new direction nor a fire request is recorded, so nothing
    // typed in that gap carries over into the next life.
    Envoyer(formJeu, Appui(Qt::Key_Space));
    EXPECT_EQ(Etat.Touche, DirAucune);
    EXPECT_FALSE(Etat.DemandeFeu);
    formJeu.close();
}

} // namespace
} // namespace zelvik::ecrans::test
