/*
 * Stands in for the screen and the random source, so that a test can read what the game did and
 * decide what it draws. Each screen call becomes one line of text in a single list, which keeps
 * the order between drawings, sounds and messages. The bench installs both doubles around a fresh
 * global state and takes them out again.
 */
#include "support/enregistreur.h"

#include "jeu/etat.h"

#include <gtest/gtest.h>

namespace zelvik::test {

// Only gifts and enemies carry their number, as in "cadeau3".
std::string NomImage(TImageJeu image) {
    switch (image.Sorte) {
    case TSorteImage::Joueur:
        return "joueur";
    case TSorteImage::PorteOuverte:
        return "porte";
    case TSorteImage::Cadeau:
        return "cadeau" + std::to_string(image.Numero);
    case TSorteImage::Ennemi:
        return "ennemi" + std::to_string(image.Numero);
    }
    return "?";
}

void TEcranEnregistreur::DessinerCase(int gauche, int haut, TDessinCase dessin) {
    // A fire gets its own word and no drawing number: "feu 40 60" against "case 40 60 7".
    if (dessin == DessinFeu) {
        Operations.push_back("feu " + std::to_string(gauche) + " " + std::to_string(haut));
    } else {
        Operations.push_back("case " + std::to_string(gauche) + " " + std::to_string(haut) + " " +
                             std::to_string(static_cast<int>(dessin)));
    }
}

void TEcranEnregistreur::PlacerImage(TImageJeu image, int gauche, int haut) {
    Operations.push_back("place " + NomImage(image) + " " + std::to_string(gauche) + " " +
                         std::to_string(haut));
}

void TEcranEnregistreur::MontrerSprite(TImageJeu image, std::uint8_t numero) {
    Operations.push_back("sprite " + NomImage(image) + " " + std::to_string(numero));
}

void TEcranEnregistreur::AfficherNombre(TCompteur compteur, int valeur) {
    // Indexed by the enumeration's value, so the names must keep its order.
    static constexpr const char* noms[] = {"cadeaux", "niveau", "vies"};
    Operations.push_back(std::string("nombre ") + noms[static_cast<int>(compteur)] + " " +
                         std::to_string(valeur));
}

void TEcranEnregistreur::JouerSon(TSon son) {
    Operations.push_back("son " + std::string(NomSon(son)));
}

void TEcranEnregistreur::ActiverHorloge(bool active) {
    Operations.push_back(active ? "horloge 1" : "horloge 0");
}

void TEcranEnregistreur::FermerJeu() {
    Operations.push_back("fermer");
}

void TEcranEnregistreur::AfficherMessage(TSorteMessage sorte, std::string_view texte) {
    // Same dependence on the enumeration's order; the space at the end of each word separates it
    // from the text.
    constexpr std::string_view sortes[] = {"Avertissement ", "Information ", "Erreur "};
    Operations.push_back(std::string("message ") +
                         std::string(sortes[static_cast<std::size_t>(sorte)]) + std::string(texte));
}

// Keeps the recorded order. The match is on plain text, so "place cadeau1" also finds "place
// cadeau10".
std::vector<std::string> TEcranEnregistreur::Filtrer(std::string_view prefixe) const {
    std::vector<std::string> resultat;
    for (const auto& operation : Operations) {
        if (operation.starts_with(prefixe)) {
            resultat.push_back(operation);
        }
    }
    return resultat;
}

std::uint32_t THasardScripte::Tirer(std::uint32_t n) {
    // Noted before anything can fail, so the list holds every draw asked for, even an unscripted
    // one.
    Bornes.push_back(n);
    if (tirages_.empty()) {
        ADD_FAILURE() << "unexpected random draw in [0, " << n << ")";
        return 0;
    }
    const std::uint32_t tirage = tirages_.front();
    tirages_.pop_front();
    EXPECT_LT(tirage, n) << "scripted draw out of range";
    // After a failed check the game still gets a number within its range and can go on.
    return tirage < n ? tirage : 0;
}

TBancJeu::TBancJeu() {
    ReinitialiserEtat();
    ChoisirEcran(&Ecran);
    ChoisirHasard(&Hasard);
}

// Both doubles are members and die after this body, so the game must let go of them first.
TBancJeu::~TBancJeu() {
    ChoisirEcran(nullptr);
    ChoisirHasard(nullptr);
    ReinitialiserEtat();
}

} // namespace zelvik::test
