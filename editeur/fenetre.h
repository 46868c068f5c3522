#pragma once

#include "editeur/dialogues.h"
#include "editeur/document.h"
#include "editeur/edition.h"
#include "editeur/images.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QLabel;

namespace zelvik::editeur {

class ListeNiveaux;
class Palette;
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

    // Opens the file without asking about unsaved changes; a box says what was wrong with it.
    void OuvrirFichier(const std::filesystem::path& fichier);

    // The menu commands.
    void Nouveau();
    void Ouvrir();
    bool Enregistrer();
    bool EnregistrerSous();
    void Importer();
    void Exporter();
    void MonterNiveau();
    void DescendreNiveau();
    void CopierNiveau();
    void EffacerNiveau();

    // Asks about unsaved changes; true when the work may go on (saved or given up).
    bool ConfirmerAbandon();

  protected:
    void closeEvent(QCloseEvent* evenement) override;

  private:
    void CreerActions();
    void ChoisirOutil(int numero);
    void MettreAJourTitre();
    void MettreAJourActionsNiveau();
    bool EnregistrerVers(const std::filesystem::path& fichier);
    QString DossierCourant() const;

    std::filesystem::path base_;
    std::unique_ptr<Dialogues> dialogues_;
    DocumentNiveaux document_;
    Edition edition_;
    ImagesEditeur images_;
    std::optional<std::string> erreurImages_;
    VueGrille* vue_ = nullptr;
    ListeNiveaux* liste_ = nullptr;
    Palette* palette_ = nullptr;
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
