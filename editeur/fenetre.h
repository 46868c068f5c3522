#pragma once

#include "editeur/dialogues.h"
#include "editeur/document.h"
#include "editeur/edition.h"
#include "editeur/essai.h"
#include "editeur/images.h"
#include "editeur/resolution.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QScrollArea;

namespace zelvik::editeur {

class ListeNiveaux;
class Palette;
class PanneauVerifications;
class VueGrille;

// The editor's window: the levels on the left, the level being edited in the middle, the
// palette on the right, the file, edit, level and view menus above.
class FenetreEditeur final : public QMainWindow {
    Q_OBJECT

  public:
    // `base` is the folder that holds zelvdata/, for the game's pictures.
    explicit FenetreEditeur(const std::filesystem::path& base = ".",
                            std::unique_ptr<Dialogues> dialogues = {});
    ~FenetreEditeur() override;

    // The pictures that could not be loaded, said once the window is up.
    const std::optional<std::string>& ErreurImages() const { return erreurImages_; }

    DocumentNiveaux& Document() { return document_; }
    Edition& EditionCourante() { return edition_; }
    VueGrille& Vue() { return *vue_; }
    ListeNiveaux& Liste() { return *liste_; }
    Palette& PaletteCourante() { return *palette_; }
    PanneauVerifications& Verifications() { return *verifications_; }
    Resolution& Recherche() { return resolution_; }
    AnimationChemin& Animation() { return animation_; }
    // The way « Essayer » starts the game (a test puts its own).
    void ChoisirLanceur(std::unique_ptr<LanceurEssai> lanceur) { lanceur_ = std::move(lanceur); }

    // Opens the file without asking about unsaved changes; a box says what was wrong with it.
    void OuvrirFichier(const std::filesystem::path& fichier);

    // The menu commands.
    void Nouveau();
    void Ouvrir();
    bool Enregistrer();
    bool EnregistrerSous();
    void ProprietesRecueil();
    void Importer();
    void Exporter();
    void MonterNiveau();
    void DescendreNiveau();
    void CopierNiveau();
    void EffacerNiveau();
    // The game started on the level being edited, from a copy of the levels as they are.
    void Essayer();
    // The solver in the background, then its solution walked on the grid.
    void Resoudre();

    // Asks about unsaved changes; true when the work may go on (saved or given up).
    bool ConfirmerAbandon();

  protected:
    void closeEvent(QCloseEvent* evenement) override;

  private:
    void CreerActions();
    QDockWidget* AjouterDock(const QString& titre, QWidget* contenu, Qt::DockWidgetArea zone);
    void RelierVerifications();
    void RelierRecherche();
    void ChoisirOutil(int numero);
    void MettreAJourTitre();
    void MettreAJourActionsNiveau();
    bool EnregistrerVers(const std::filesystem::path& fichier);
    QString DossierCourant() const;
    void VerifierPlusTard();
    void ArreterSolution();
    void SolutionTrouvee(const QList<QPoint>& chemin);
    void SolutionIntrouvable(const QString& raison);

    std::filesystem::path base_;
    std::unique_ptr<Dialogues> dialogues_;
    DocumentNiveaux document_;
    Edition edition_;
    ImagesEditeur images_;
    std::optional<std::string> erreurImages_;
    VueGrille* vue_ = nullptr;
    ListeNiveaux* liste_ = nullptr;
    Palette* palette_ = nullptr;
    PanneauVerifications* verifications_ = nullptr;
    QScrollArea* defilement_ = nullptr;
    QTimer verification_;
    Resolution resolution_;
    AnimationChemin animation_;
    QPointer<DialogueResolution> dialogueResolution_;
    int numeroResolu_ = 0;
    TNiveau niveauResolu_{};
    std::unique_ptr<LanceurEssai> lanceur_;
    QLabel* position_ = nullptr;
    QActionGroup* outils_ = nullptr;
    QAction* monter_ = nullptr;
    QAction* descendre_ = nullptr;
};

// The text of the box shown for a file the game would not read whole or would refuse in part;
// nothing for a good file.
std::optional<QString> TexteFichierEndommage(const std::filesystem::path& fichier,
                                             const niveaux::TFichierOuvert& ouvert);

} // namespace zelvik::editeur
