#pragma once

#include "editeur/essai.h"
#include "jeu/grille.h"
#include "tools/niveaux/recueil.h"

#include <QString>

#include <optional>

class QWidget;

namespace zelvik::editeur {

// The questions the editor asks its user, behind one small interface so that a test can answer
// them. The real ones are modal dialogs over the editor's window.
class Dialogues {
  public:
    enum class TReponse {
        Enregistrer,
        NePasEnregistrer,
        Annuler,
    };
    enum class TRemplacement {
        EnregistrerSous,
        Remplacer,
        Annuler,
    };
    enum class TSorteFichier {
        Niveaux, // a pack or a level file of the game's format
        Texte,   // one level's text form
    };

    virtual ~Dialogues() = default;
    // « Enregistrer / Ne pas enregistrer / Annuler » about unsaved changes.
    virtual TReponse DemanderEnregistrer(QWidget* fenetre, const QString& texte);
    // « Enregistrer sous / Remplacer / Annuler » before a damaged file is saved over, with
    // « Enregistrer sous » the default.
    virtual TRemplacement DemanderRemplacement(QWidget* fenetre, const QString& texte);
    // A question with `oui` and « Annuler » (the default); true for `oui`.
    virtual bool Confirmer(QWidget* fenetre, const QString& texte, const QString& oui);
    // A box with one "OK" button, captioned « Avertissement », or « Information ».
    virtual void Avertir(QWidget* fenetre, const QString& texte);
    virtual void Informer(QWidget* fenetre, const QString& texte);
    // A file to read, or to write; empty when the user gave up.
    virtual QString FichierAOuvrir(QWidget* fenetre, TSorteFichier sorte, const QString& dossier);
    virtual QString FichierOuEnregistrer(QWidget* fenetre, TSorteFichier sorte,
                                         const QString& propose);
    // The level to copy level `source` over; nothing when the user gave up.
    virtual std::optional<int> NiveauCible(QWidget* fenetre, int source);

    // The try's number of enemies and game type, from these; nothing when the user gave up.
    virtual std::optional<TReglagesEssai> ReglagesEssai(QWidget* fenetre,
                                                        const TReglagesEssai& actuels);
    // Which cell kind to replace by which, from these; nothing when the user gave up.
    struct TRemplacementCases {
        TTypeCase De;
        TTypeCase Par;
    };
    virtual std::optional<TRemplacementCases>
    Remplacement(QWidget* fenetre, const TRemplacementCases& propose, bool dansLaZone);
    // The help's page, beside the window and left open while the user works.
    virtual void Aide(QWidget* fenetre, const QString& html);
    // Fichier › Propriétés du recueil, over level `numero`; nothing when the user gave up.
    virtual std::optional<niveaux::TTextesRecueil>
    ProprietesRecueil(QWidget* fenetre, const niveaux::TTextesRecueil& textes, int numero);
};

} // namespace zelvik::editeur
