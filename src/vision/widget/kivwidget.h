#ifndef KIVWIDGET_H
#define KIVWIDGET_H

#include "kivdrawingobject.h"

#include <QMutex>
#include <QRect>
#include <QWidget>

#include <functional>

#include <cstdint>
#include <vector>

class KIVConMultiPoints;
class KIVImage;

// Shows one image of the image cache letterboxed into the widget, as the image itself or as the
// segmentation attached to it, with drawing objects over it in image coordinates. The image is
// borrowed: its owner (the dialog's hand-over) keeps it alive while it is shown. GUI thread only.
//
// Lock order: the object mutex before the image mutex; neither is taken twice.
class KIVWidget : public QWidget
{
    Q_OBJECT

public:
    enum ShowMode { Image = 0, AllSegments = 1, LargestSegment = 2 };

    // Where an image of w x h lands in a widget of the given size, and at what scale.
    struct Letterbox
    {
        QRect area;
        float scale = 0;
        int percent = 0;
    };
    static Letterbox recalcScaleFactor(const QSize& size, unsigned w, unsigned h);

    explicit KIVWidget(QWidget* parent = nullptr);
    ~KIVWidget() override;

    // Where the hint shown without a picture reads the port camera frames arrive on (GUI
    // thread); without a source, or while it gives 0, the hint names no port.
    static void setImagePortSource(std::function<unsigned()> source);
    // The hint shown without a picture.
    static QString noImageText();

    // A null image is ignored. Does not repaint: the caller asks for that.
    void setImage(KIVImage* image);
    KIVImage* image() const { return _image; }
    bool hasImage() const { return _image != nullptr; }
    void lockImage() { _imageMutex.lock(); }
    void unlockImage() { _imageMutex.unlock(); }
    // The shown image's point container of that name; call with the image locked.
    const KIVConMultiPoints* pointContainer(const QString& name) const;

    void setShowMode(ShowMode mode) { _showMode = mode; }
    ShowMode showMode() const { return _showMode; }
    QRect imageArea() const { return _area; }
    float scale() const { return _scale; }

    // With *handle -1 a new object, whose handle is stored there; else the object of that handle.
    KIVDrawingObject* drawingObject(KIVDrawingObject::Type type, int* handle);
    // The first object of the type bound to the named container, made when there is none.
    KIVDrawingObject* drawingObject(KIVDrawingObject::Type type, const QString& name);
    KIVDrawingObject* getDrawingObject(KIVDrawingObject::Type type);
    void removeDrawingObject(KIVDrawingObject* object);
    void removeDrawingObject(int handle);
    void enableDrawingObject(KIVDrawingObject::Type type, int handle, bool on);
    KIVDrawingObject* currentObject() const { return _current; }

signals:
    void imageSizeChanged(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int newHandle(KIVDrawingObject::Type type);
    void removeAt(std::size_t index);
    QPoint scaledPos(const QPoint& p) const;
    bool inside(const QPoint& p) const;
    void paintNoImage(QPainter& painter);
    bool paintImage(QPainter& painter);
    void drawImageBuffer(QPainter& painter, const std::uint8_t* pixels, int width, int height);
    void paintMargins(QPainter& painter);
    void paintObjects(QPainter& painter);
    void pressObject(const QPoint& p);
    void dragTo(const QPoint& p);

    KIVDrawingObject* _current = nullptr;
    QPoint _pressPoint;
    KIVImage* _image = nullptr;
    std::vector<std::uint8_t> _renderBuffer;
    QMutex _imageMutex;
    QRect _area;
    float _scale = 0;
    ShowMode _showMode = Image;
    std::vector<KIVDrawingObject*> _objects;
    QMutex _objectMutex;
};

#endif
