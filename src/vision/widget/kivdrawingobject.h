#ifndef KIVDRAWINGOBJECT_H
#define KIVDRAWINGOBJECT_H

#include <QPoint>
#include <QString>

class KIVWidget;
class QPainter;

// Something drawn over a viewer's image in image coordinates that may take part in the viewer's
// mouse handling. The viewer owns its objects and uses them in the GUI thread only.
//
// Objects are drawn as an overlay: every frame the viewer paints the image and then the enabled
// objects that are not erased. Erasing an object means leaving it out of the following frames
// until its geometry changes or it is enabled again.
class KIVDrawingObject
{
public:
    enum Type { RubberBand = 0, Cross = 1, Polygon = 2, CaptureClick = 6 };

    virtual ~KIVDrawingObject() = default;
    KIVDrawingObject(const KIVDrawingObject&) = delete;
    KIVDrawingObject& operator=(const KIVDrawingObject&) = delete;

    // A new object of that type owned by the caller; null for a type without a class.
    static KIVDrawingObject* create(KIVWidget* viewer, Type type);

    virtual void draw(QPainter& painter) = 0;
    // Takes the object off the screen.
    virtual void remove();
    // Whether a press at the point grabs the object.
    virtual bool collides(const QPoint&) const { return false; }
    virtual bool ableToStart() const { return _startable && _enabled; }
    // True when the viewer is to let go of the object.
    virtual bool mouseRelease() { return _endsOnRelease; }
    // Whether a press outside the object ends or restarts it.
    virtual bool outsideClick(const QPoint&) { return false; }
    virtual bool canRestart() const { return _canRestart; }
    virtual bool isShown() const { return _shown; }
    // New geometry from the press point and the current point; true when it changed.
    virtual bool recalculateGeometry(const QPoint&, const QPoint&) { return false; }

    void setDragMode(bool on) { _dragMode = on; }
    bool dragMode() const { return _dragMode; }
    Type type() const { return _type; }
    bool isEnabled() const { return _enabled; }
    // Enabling brings an erased object back.
    void enable(bool on);
    bool isErased() const { return _erased; }
    void assignToContainer(const QString& name) { _containerName = name; }
    const QString& assigendContainer() const { return _containerName; }

protected:
    KIVDrawingObject(KIVWidget* viewer, Type type) : _viewer(viewer), _type(type) {}

    KIVWidget* viewer() const { return _viewer; }
    void setShown(bool on) { _shown = on; }
    void setErased(bool on) { _erased = on; }

    bool _startable = false;
    bool _canRestart = false;
    bool _endsOnRelease = false;

private:
    QString _containerName;
    bool _dragMode = false;
    bool _shown = false;
    bool _enabled = true;
    bool _erased = false;
    KIVWidget* _viewer;
    Type _type;
};

#endif
