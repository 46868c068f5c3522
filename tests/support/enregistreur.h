#pragma once

#include "jeu/ecran.h"
#include "jeu/hasard.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace zelvik::test {

// A screen that writes down every operation the rules call, one line each, e.g.
// "case 120 80 3", "feu 120 80", "place cadeau2 -100 -100", "sprite joueur 15",
// "nombre vies 4", "son MPcadeau", "horloge 1", "fermer", "message Information Niveau réussi !".
class TEcranEnregistreur final : public TEcran {
  public:
    std::vector<std::string> Operations;

    void DessinerCase(int gauche, int haut, TDessinCase dessin) override;
    void PlacerImage(TImageJeu image, int gauche, int haut) override;
    void MontrerSprite(TImageJeu image, std::uint8_t numero) override;
    void AfficherNombre(TCompteur compteur, int valeur) override;
    void JouerSon(TSon son) override;
    void ActiverHorloge(bool active) override;
    void FermerJeu() override;
    void AfficherMessage(TSorteMessage sorte, std::string_view texte) override;

    // Operations whose line starts with `prefixe`.
    std::vector<std::string> Filtrer(std::string_view prefixe) const;
    void Effacer() { Operations.clear(); }
};

std::string NomImage(TImageJeu image);

// A generator that returns the given numbers in order and fails the test when it runs dry or a
// number is not below the bound asked for. Records every bound asked for.
class THasardScripte final : public THasard {
  public:
    explicit THasardScripte(std::vector<std::uint32_t> tirages = {})
        : tirages_(tirages.begin(), tirages.end()) {}
    void Ajouter(std::uint32_t tirage) { tirages_.push_back(tirage); }
    std::uint32_t Tirer(std::uint32_t n) override;
    std::size_t Restants() const { return tirages_.size(); }
    std::vector<std::uint32_t> Bornes; // the n of every draw, in order

  private:
    std::deque<std::uint32_t> tirages_;
};

// Installs a recording screen and a scripted generator on a fresh game state for one test,
// and puts everything back afterwards.
class TBancJeu {
  public:
    TBancJeu();
    ~TBancJeu();
    TBancJeu(const TBancJeu&) = delete;
    TBancJeu& operator=(const TBancJeu&) = delete;

    TEcranEnregistreur Ecran;
    THasardScripte Hasard;
};

} // namespace zelvik::test
