#pragma once

#include <QListWidget>

namespace zelvik::editeur {

class Edition;
class ImagesEditeur;

// The 18 levels of the file, each with its small picture; choosing one edits it.
class ListeNiveaux final : public QListWidget {
    Q_OBJECT

  public:
    ListeNiveaux(Edition& edition, const ImagesEditeur& images, QWidget* parent = nullptr);

  private:
    void Rafraichir(int numero);

    Edition& edition_;
    const ImagesEditeur& images_;
};

} // namespace zelvik::editeur
