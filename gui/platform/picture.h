// Picture files and the picture control of the pages.
//
// loadPicture() chooses the kind by the file's extension first, then opens the
// file, then decodes it, so each way of failing has its own failure kind: an
// extension that is no picture kind and damaged content raise PictureError, a
// file that cannot be opened raises EFOpenError (the one a skin load catches).
#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

// Icons ("ico", the largest of their pictures), bitmaps ("bmp"), JPEG ("jpg",
// "jpeg") and metafiles ("wmf", "emf"), extension in any letter case. A
// metafile is checked for its signature and then refused, as nothing here can
// draw one.
QPixmap loadPicture(const QString &path);

// A fixed-size picture: transparent where it has no picture, the picture
// centred and scaled down smoothly to fit when it is larger (keeping its
// proportions), or, stretched, drawn over the whole control.
class PictureControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
public:
    explicit PictureControl(QWidget *parent = nullptr);
    PictureControl(QSize size, QWidget *parent = nullptr);

    const QPixmap &picture() const { return picture_; }
    void setPicture(const QPixmap &picture);
    void clearPicture() { setPicture(QPixmap()); }

    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);

signals:
    // A left-button press and release, both inside the control.
    void clicked();
    // Any button pressed on the control.
    void pressed(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap picture_;
    QPixmap shown_; // picture_ at the size it is drawn, made when first needed
    bool stretch_ = false;
    bool leftPressed_ = false;
};

} // namespace platform
