/*
 * Plugs gamepads made in software into SDL and checks what comes out at two levels. The first
 * tests read TManettes alone: a gesture sets a button or axis, Sonder reads the pads, and the
 * callback gathers the commands in recus. The others go on to the game screen, where those
 * commands end up in the global Etat, in the clock or in a message box. A gesture has no effect
 * until the pads are read, so a step is a gesture, then a reading.
 */
#include "ecrans/ZelvJeu.h"
#include "ecrans/plateforme/manette.h"
#include "jeu/etat.h"
#include "support/donnees.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <SDL.h>

#include <gtest/gtest.h>

#include <csignal>

namespace zelvik::ecrans::test {
namespace {

// A gamepad made by SDL itself, with every button and axis of a game controller, plugged in
// while it lives.
class TManetteVirtuelle {
  public:
    TManetteVirtuelle() {
        // Attaching gives a device index, negative on failure, which leaves joystick_ null for
        // Branchee to tell. Indexes shift as devices come and go, so the joystick is opened at
        // once and later found by its instance number.
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~TManetteVirtuelle() { Debrancher(); }
    TManetteVirtuelle(const TManetteVirtuelle&) = delete;
    TManetteVirtuelle& operator=(const TManetteVirtuelle&) = delete;

    bool Branchee() const { return joystick_ != nullptr; }
    // SDL applies the change at its next joystick update, so it shows in the reading that follows.
    // joystick_ must be open, hence the checks of Branchee in the tests.
    void Bouton(int bouton, bool appui) {
        SDL_JoystickSetVirtualButton(joystick_, bouton, appui ? 1 : 0);
    }
    void Axe(int axe, int valeur) {
        SDL_JoystickSetVirtualAxis(joystick_, axe, static_cast<Sint16>(valeur));
    }
    void Debrancher() {
        if (joystick_ == nullptr) {
            return;
        }
        // Taken before the close, after which the handle can no longer be asked. Clearing
        // joystick_ makes a second call, such as the destructor's, do nothing.
        const SDL_JoystickID numero = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == numero) {
                SDL_JoystickDetachVirtual(index);
                return;
            }
        }
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
};

using TRecu = std::pair<TCommande, bool>;
constexpr TRecu Enfonce(TCommande commande) {
    return {commande, true};
}
constexpr TRecu Leve(TCommande commande) {
    return {commande, false};
}

class Manettes : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(manettes.Ouvrir()); }

    // Gives the commands of one reading alone: the callback appends to recus during Sonder, and
    // what earlier readings left is cleared first.
    std::vector<TRecu> Lire() {
        recus.clear();
        manettes.Sonder();
        return recus;
    }

    // Declared before manettes, so it is still there while manettes, whose callback writes to it,
    // is destroyed.
    std::vector<TRecu> recus;
    TManettes manettes{
        [this](TCommande commande, bool appui) { recus.emplace_back(commande, appui); }};
};

// One change of the pad: a button (axe false) or an axis set to a value.
struct TGeste {
    bool Axe;
    int Numero;
    int Valeur;
};
constexpr TGeste Appui(int bouton) {
    return {false, bouton, 1};
}
constexpr TGeste Relache(int bouton) {
    return {false, bouton, 0};
}
constexpr TGeste Manche(int axe, int valeur) {
    return {true, axe, valeur};
}

// The two lists run side by side: Recus[k] is expected after the gestures of Lectures[k], so both
// need the same length.
struct CasManette {
    const char* Nom;
    std::vector<std::vector<TGeste>> Lectures; // the gestures made before each reading
    std::vector<std::vector<TRecu>> Recus;     // what each reading gives
};

TEST_F(Manettes, PadsGiveTheGamesKeys) {
    using enum TCommande;
    constexpr int X = SDL_CONTROLLER_AXIS_LEFTX, Y = SDL_CONTROLLER_AXIS_LEFTY;
    // Letting go of one way while another is held gives the other as pressed, not a release: left,
    // then up, then up released gives Gauche again. The stick follows its larger axis, up being
    // negative: 20000 right against 26000 up gives Haut. Values of 12000 and 15000 stay in the
    // dead zone.
    const std::vector<CasManette> cas = {
        {"the D-pad holds a direction",
         {{Appui(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}, {Relache(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}},
         {{Enfonce(Droite)}, {Leve(Droite)}}},
        {"each way of the D-pad",
         {{Appui(SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
          {Appui(SDL_CONTROLLER_BUTTON_DPAD_UP)},
          {Relache(SDL_CONTROLLER_BUTTON_DPAD_UP)},
          {Relache(SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
          {Appui(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}},
         {{Enfonce(Gauche)}, {Enfonce(Haut)}, {Enfonce(Gauche)}, {Leve(Gauche)}, {Enfonce(Bas)}}},
        {"A and B fire, Start pauses",
         {{Appui(SDL_CONTROLLER_BUTTON_A)},
          {Relache(SDL_CONTROLLER_BUTTON_A)},
          {Appui(SDL_CONTROLLER_BUTTON_B)},
          {Appui(SDL_CONTROLLER_BUTTON_START)}},
         {{Enfonce(Feu)}, {Leve(Feu)}, {Enfonce(Feu)}, {Enfonce(Pause)}}},
        {"other buttons are no keys",
         {{Appui(SDL_CONTROLLER_BUTTON_X), Appui(SDL_CONTROLLER_BUTTON_Y),
           Appui(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)}},
         {{}}},
        {"Back gives up a life", {{Appui(SDL_CONTROLLER_BUTTON_BACK)}}, {{Enfonce(Abandon)}}},
        {"the stick out of its dead zone",
         {{Manche(X, -30000)}, {Manche(X, 0)}, {Manche(Y, 32767)}},
         {{Enfonce(Gauche)}, {Leve(Gauche)}, {Enfonce(Bas)}}},
        {"the stick within its dead zone", {{Manche(X, 12000), Manche(Y, -15000)}}, {{}}},
        {"the stronger axis wins", {{Manche(X, 20000), Manche(Y, -26000)}}, {{Enfonce(Haut)}}},
        {"the stick moving the same way",
         {{Manche(X, 20000)}, {Manche(X, 32767)}},
         {{Enfonce(Droite)}, {}}},
        {"the last way pushed holds, then the one still held",
         {{Appui(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)},
          {Manche(X, -30000)},
          {Manche(X, 0)},
          {Relache(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}},
         {{Enfonce(Droite)}, {Enfonce(Gauche)}, {Enfonce(Droite)}, {Leve(Droite)}}},
    };
    for (const CasManette& c : cas) {
        SCOPED_TRACE(c.Nom);
        TManetteVirtuelle manette;
        ASSERT_TRUE(manette.Branchee()) << SDL_GetError();
        // Picks up the new pad and discards what the previous case's pad released when it went,
        // such as Leve(Bas) after the second D-pad case.
        Lire();
        for (std::size_t k = 0; k < c.Lectures.size(); ++k) {
            for (const TGeste& geste : c.Lectures[k]) {
                if (geste.Axe) {
                    manette.Axe(geste.Numero, geste.Valeur);
                } else {
                    manette.Bouton(geste.Numero, geste.Valeur != 0);
                }
            }
            EXPECT_EQ(Lire(), c.Recus[k]) << "reading " << k;
        }
    }
}

TEST_F(Manettes, PadsComeAndGoMidGame) {
    // Real pads may be plugged into the machine, so later counts are compared with this one.
    const int avant = manettes.NbManettes();
    std::optional<TManetteVirtuelle> manette;
    manette.emplace();
    ASSERT_TRUE(manette->Branchee()) << SDL_GetError();
    EXPECT_EQ(Lire(), std::vector<TRecu>{});
    EXPECT_EQ(manettes.NbManettes(), avant + 1) << "a pad plugged in is picked up";

    manette->Bouton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(Lire(), std::vector<TRecu>{Enfonce(TCommande::Bas)});
    // Rappeler adds to recus without clearing it, hence Bas twice below: once from the reading,
    // once repeated.
    manettes.Rappeler();
    EXPECT_EQ(recus, (std::vector<TRecu>{Enfonce(TCommande::Bas), Enfonce(TCommande::Bas)}))
        << "the held way is given again as a key repeats";

    manette.reset();
    EXPECT_EQ(Lire(), std::vector<TRecu>{Leve(TCommande::Bas)})
        << "a pad pulled out lets go of what it held";
    EXPECT_EQ(manettes.NbManettes(), avant);
    // recus still holds the release from the reading above, so a count of one means nothing was
    // added.
    manettes.Rappeler();
    EXPECT_TRUE(recus.size() == 1u) << "nothing held any more";
}

TEST_F(Manettes, TheProgramStillEndsOnSigintAndSigterm) {
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        // A null new action makes sigaction just report the current one. SDL can take over both
        // signals to turn them into quit events; after Ouvrir they must still have their default
        // action.
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

// The game screen with the focus and a pad plugged in.
class ManetteEcranJeu : public testing::Test {
  protected:
    void SetUp() override {
        // Etat is global, so it is reset before the form is created and again in TearDown. The
        // window must be active before pad input counts, and the last reading takes up the new pad
        // before a test presses anything.
        ReinitialiserEtat();
        ASSERT_EQ(formJeu.FormCreate(donnees.Base()), std::nullopt);
        ASSERT_TRUE(formJeu.Manettes().Ouvrir());
        formJeu.show();
        formJeu.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&formJeu));
        manette.emplace();
        ASSERT_TRUE(manette->Branchee()) << SDL_GetError();
        lire();
    }
    void TearDown() override {
        formJeu.close();
        ReinitialiserEtat();
    }
    // Reads the pads, and lets the game screen hear what they gave.
    void lire() {
        formJeu.Manettes().Sonder();
        QCoreApplication::sendPostedEvents();
    }

    // Destroyed in reverse order: the pad goes first, then the form, and last the data it was
    // created from.
    TDonneesJeu donnees;
    TFormJeu formJeu;
    std::optional<TManetteVirtuelle> manette; // plugged in once the pads are looked for
};

// The game screen hears a pad through its keyboard handlers, only while it has the focus.
TEST_F(ManetteEcranJeu, APadDrivesTheGameLikeTheKeyboard) {

    manette->Bouton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    lire();
    EXPECT_EQ(Etat.Touche, DirDroite);
    manette->Bouton(SDL_CONTROLLER_BUTTON_A, true);
    lire();
    EXPECT_TRUE(Etat.DemandeFeu);
    EXPECT_EQ(Etat.Touche, DirDroite) << "a fire keeps the direction";
    manette->Bouton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    lire();
    EXPECT_EQ(Etat.Touche, DirAucune);

    // The clock must be running for the pause to have something to stop and start again.
    formJeu.Horloge.setInterval(100);
    formJeu.ActiverHorloge(true);
    {
        TBoitesEnregistrees boites;
        manette->Bouton(SDL_CONTROLLER_BUTTON_START, true);
        lire();
        EXPECT_EQ(boites.Boites, std::vector<std::string>{"Information: Jeu en pause."});
        EXPECT_TRUE(formJeu.Horloge.isActive());
    }

    // Another window has the focus: the pad moves nothing, as the keyboard would not.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
    manette->Bouton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    lire();
    EXPECT_EQ(Etat.Touche, DirAucune);
    // Back on the game, the way still held counts again.
    formJeu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&formJeu));
    // The pad has not changed and is not read again here: the held way comes back with the focus.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Etat.Touche, DirGauche);
}

TEST_F(ManetteEcranJeu, APadAnswersTheBoxOfThePauseItAskedFor) {
    formJeu.Horloge.setInterval(100);
    formJeu.ActiverHorloge(true);

    // The real box this time: Start opens it, A, pressed while it waits, closes it.
    ChoisirAfficheurBoites({});
    bool boiteOuverte = false;
    bool horlogeArretee = false;
    QTimer appuiA;
    // lire() below does not return while the box is open, so this timer acts from inside the box's
    // own event loop. It notes the clock at that moment, since it runs again afterwards, and
    // presses A once, without reading the pad itself.
    QObject::connect(&appuiA, &QTimer::timeout, &formJeu, [&] {
        if (QApplication::activeModalWidget() != nullptr && !boiteOuverte) {
            boiteOuverte = true;
            horlogeArretee = !formJeu.Horloge.isActive();
            manette->Bouton(SDL_CONTROLLER_BUTTON_A, true);
        }
    });
    appuiA.start(10);
    QTimer garde;
    // Closes the box after 5 seconds if A does not, so a failure ends the test instead of hanging
    // it. The time check below tells the two ways of closing apart.
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, &formJeu, [] {
        if (QWidget* boite = QApplication::activeModalWidget()) {
            boite->close();
        }
    });
    garde.start(5000);
    QElapsedTimer duree;
    duree.start();
    manette->Bouton(SDL_CONTROLLER_BUTTON_START, true);
    lire(); // the pause, until its box closes
    RefuserLesBoites();
    EXPECT_TRUE(boiteOuverte);
    EXPECT_TRUE(horlogeArretee);
    EXPECT_LT(duree.elapsed(), 5000) << "the pad's A closed the box";
    EXPECT_TRUE(formJeu.Horloge.isActive()) << "the game goes on";
    EXPECT_FALSE(Etat.DemandeFeu) << "the A that closed the box asks for no fire";
}

} // namespace
} // namespace zelvik::ecrans::test
