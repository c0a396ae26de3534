/*
 * Paints one image, scaled to fit with its proportions kept, and lets the mouse work on drawing
 * objects laid over it. setImage and resizeEvent compute the letterbox; painting places the image
 * in it, and mouse positions are mapped back through it to image coordinates. The widget owns its
 * objects and addresses them by handle, an index into _objects. _imageMutex guards the image
 * pointer and _objectMutex the object list and the object the mouse works on. Where both are
 * needed, the object mutex is taken first.
 */
#include "kivwidget.h"

#include "kivconmultipoints.h"
#include "kivconsegments.h"
#include "kivimage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

std::function<unsigned()>& imagePortSource()
{
    // One source shared by all widgets, built on first use; empty until setImagePortSource is
    // called.
    static std::function<unsigned()> source;
    return source;
}

// Room for the segment views of the largest camera image.
constexpr std::size_t RenderBufferBytes = 640u * 480u * 3u;

} // namespace

KIVWidget::Letterbox KIVWidget::recalcScaleFactor(const QSize& size, unsigned w, unsigned h)
{
    Letterbox box;
    const int W = size.width();
    const int H = size.height();
    if (w == 0 || h == 0 || W <= 0 || H <= 0)
        return box;
    // Above 1 the widget is wider than the image in proportion and the area loses width, otherwise
    // height. A 640 x 240 image in an 800 x 600 widget gives 0.5, an area of 800 x 300 at (0, 150)
    // and a scale of 1.25, or 125 percent.
    const float r = float((double(W) / double(H)) / (double(w) / double(h)));
    int areaW = W;
    int areaH = H;
    if (r > 1)
        areaW = int(double(W) / double(r));
    else
        areaH = int(double(H) * double(r));
    box.area = QRect((W - areaW) / 2, (H - areaH) / 2, areaW, areaH);
    box.scale = std::min(float(W) / float(w), float(H) / float(h));
    box.percent = int(box.scale * 100.0f);
    return box;
}

// The toolkit composes every frame off screen and shows it in one step, so the widget needs no
// back buffer of its own; it paints every pixel, so nothing is erased first.
KIVWidget::KIVWidget(QWidget* parent) : QWidget(parent), _renderBuffer(RenderBufferBytes)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(150, 100);
}

KIVWidget::~KIVWidget()
{
    for (KIVDrawingObject* object : _objects)
        delete object;
}

void KIVWidget::setImage(KIVImage* image)
{
    // Null is ignored, so the image set before stays.
    if (!image)
        return;
    int percent = 0;
    bool recompute = false;
    {
        QMutexLocker locker(&_imageMutex);
        // The same pointer also counts as a change: its size may have changed in place, and
        // comparing the image with itself would not show that.
        recompute =
            !_image || _image == image || _image->width() != image->width() || _image->height() != image->height();
        _image = image;
        if (recompute) {
            const Letterbox box = recalcScaleFactor(size(), unsigned(image->width()), unsigned(image->height()));
            _area = box.area;
            _scale = box.scale;
            percent = box.percent;
        }
    }
    // Emitted after the lock is released, so that a slot may lock the image itself.
    if (recompute)
        emit imageSizeChanged(percent);
}

const KIVConMultiPoints* KIVWidget::pointContainer(const QString& name) const
{
    // The caller must hold the image lock for as long as it uses the result. A missing container,
    // or one of another class, gives null.
    if (!_image)
        return nullptr;
    return dynamic_cast<const KIVConMultiPoints*>(_image->container(KIVContainer::MultiPoints, name.toStdString()));
}

// ---- drawing objects -------------------------------------------------------------------------

// The object's handle is its index; the first free entry is reused.
int KIVWidget::newHandle(KIVDrawingObject::Type type)
{
    KIVDrawingObject* object = KIVDrawingObject::create(this, type);
    // Called with _objectMutex held. Reusing empty entries keeps the list short without moving
    // other objects, so their handles stay valid.
    const auto free = std::find(_objects.begin(), _objects.end(), nullptr);
    if (free != _objects.end()) {
        *free = object;
        return int(free - _objects.begin());
    }
    _objects.push_back(object);
    return int(_objects.size() - 1);
}

KIVDrawingObject* KIVWidget::drawingObject(KIVDrawingObject::Type type, int* handle)
{
    QMutexLocker locker(&_objectMutex);
    // Only -1 creates an object and writes back its handle. Any other handle is just looked up,
    // without regard to the type, and gives null once its object is removed.
    if (*handle == -1)
        *handle = newHandle(type);
    if (*handle < 0 || std::size_t(*handle) >= _objects.size())
        return nullptr;
    return _objects[std::size_t(*handle)];
}

KIVDrawingObject* KIVWidget::drawingObject(KIVDrawingObject::Type type, const QString& name)
{
    KIVDrawingObject* object = nullptr;
    {
        QMutexLocker locker(&_objectMutex);
        for (KIVDrawingObject* o : _objects) {
            if (o && o->type() == type && o->assigendContainer() == name) {
                object = o;
                break;
            }
        }
    }
    // The lock above has ended by now, because the overload called here takes the same mutex.
    if (!object) {
        int handle = -1;
        object = drawingObject(type, &handle);
    }
    if (object)
        object->assignToContainer(name);
    return object;
}

KIVDrawingObject* KIVWidget::getDrawingObject(KIVDrawingObject::Type type)
{
    QMutexLocker locker(&_objectMutex);
    // With several objects of the type, the one with the lowest handle wins.
    for (KIVDrawingObject* o : _objects) {
        if (o && o->type() == type)
            return o;
    }
    return nullptr;
}

void KIVWidget::removeAt(std::size_t index)
{
    KIVDrawingObject* object = _objects[index];
    if (!object)
        return;
    // Called with _objectMutex held. The mouse handlers would otherwise go on using the deleted
    // object.
    if (_current == object)
        _current = nullptr;
    if (object->isShown())
        update();
    // The entry is emptied, not erased, since erasing it would shift the handles of all later
    // objects.
    _objects[index] = nullptr;
    delete object;
}

void KIVWidget::removeDrawingObject(KIVDrawingObject* object)
{
    QMutexLocker locker(&_objectMutex);
    const auto it = std::find(_objects.begin(), _objects.end(), object);
    // The null test matters: a null argument would match the first free entry.
    if (object && it != _objects.end())
        removeAt(std::size_t(it - _objects.begin()));
}

void KIVWidget::removeDrawingObject(int handle)
{
    QMutexLocker locker(&_objectMutex);
    if (handle >= 0 && std::size_t(handle) < _objects.size())
        removeAt(std::size_t(handle));
}

void KIVWidget::enableDrawingObject(KIVDrawingObject::Type, int handle, bool on)
{
    QMutexLocker locker(&_objectMutex);
    if (handle < 0 || std::size_t(handle) >= _objects.size() || !_objects[std::size_t(handle)])
        return;
    KIVDrawingObject* object = _objects[std::size_t(handle)];
    object->enable(on);
    // Switching an object on or off ends the mouse's hold on it; a later press has to pick it
    // again.
    if (_current == object)
        _current = nullptr;
    // enable only changes flags, so remove is needed to clear the shown state and, for a band, its
    // rectangle.
    if (!on && object->isShown())
        object->remove();
    update();
}

// ---- painting --------------------------------------------------------------------------------

void KIVWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Held until the pixels are painted, so that setImage cannot exchange the image halfway.
    _imageMutex.lock();
    if (!_image) {
        paintNoImage(painter);
        _imageMutex.unlock();
        return;
    }
    const bool drawn = paintImage(painter);
    // Released before paintObjects, which takes the object mutex first and then this one; keeping
    // it would reverse that order.
    _imageMutex.unlock();
    if (!drawn) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    paintMargins(painter);
    paintObjects(painter);
}

void KIVWidget::setImagePortSource(std::function<unsigned()> source)
{
    imagePortSource() = std::move(source);
}

void KIVWidget::paintNoImage(QPainter& painter)
{
    painter.fillRect(rect(), palette().window());
    painter.setPen(Qt::black);
    // The outline of a drawRect reaches one pixel past the given size, hence the 1 less.
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.drawText(rect(), Qt::AlignCenter, noImageText());
}

// Camera frames come over TCP, on the port the connection centre listens on.
QString KIVWidget::noImageText()
{
    const std::function<unsigned()>& source = imagePortSource();
    // Without a source, or with port 0, the text names no port.
    const unsigned port = source ? source() : 0;
    if (port == 0)
        return tr("No image available\n\nCheck your firewall settings\nin order to allow image\n"
                  "receiving over TCP");
    //: %1:portnumber
    return tr("No image available\n\nCheck your firewall settings\nin order to allow image\n"
              "receiving on port %1:TCP")
        .arg(port);
}

// Called with the image locked; false when the show mode draws nothing.
bool KIVWidget::paintImage(QPainter& painter)
{
    const int w = _image->width();
    const int h = _image->height();
    const auto* segments = static_cast<const KIVConSegments*>(_image->container(KIVContainer::Segments));
    // The segment views are rendered into the fixed buffer of 921600 bytes. A larger image, such
    // as 1280 x 960 with 3686400, gets a plain area in those modes; the Image mode has no such
    // limit.
    const bool fits = std::size_t(w) * std::size_t(h) * 3 <= _renderBuffer.size();
    switch (_showMode) {
    case Image:
        drawImageBuffer(painter, _image->data(), w, h);
        return true;
    case AllSegments:
    case LargestSegment:
        if (!segments || !fits) {
            painter.fillRect(_area, _showMode == AllSegments ? Qt::white : Qt::blue);
            return true;
        }
        if (_showMode == AllSegments)
            segments->segmentedImage(_renderBuffer.data(), false, -1, false);
        else
            segments->segmentedImage(_renderBuffer.data(), false, segments->largest(), true);
        drawImageBuffer(painter, _renderBuffer.data(), w, h);
        return true;
    }
    return false;
}

// Pixels are shown red first, as the camera delivers them, so RGB images show their true colours.
void KIVWidget::drawImageBuffer(QPainter& painter, const std::uint8_t* pixels, int width, int height)
{
    // QImage only wraps the pixels, so they must stay valid until drawImage returns. The line
    // length is given because QImage would otherwise expect lines aligned to four bytes.
    const QImage frame(pixels, width, height, width * 3, QImage::Format_RGB888);
    painter.drawImage(QRectF(_area), frame);
}

void KIVWidget::paintMargins(QPainter& painter)
{
    const QBrush background = palette().window();
    // The area fills the widget in one direction, so margins lie either at the sides or above and
    // below. The far strip takes the remainder: of 5 spare columns, 2 go left and 3 right.
    if (_area.left() > 0) {
        painter.fillRect(0, 0, _area.left(), height(), background);
        painter.fillRect(_area.left() + _area.width(), 0, width() - _area.left() - _area.width(), height(), background);
    } else if (_area.top() > 0) {
        painter.fillRect(0, 0, width(), _area.top(), background);
        painter.fillRect(0, _area.top() + _area.height(), width(), height() - _area.top() - _area.height(), background);
    }
}

// The painter draws in image coordinates, so objects scale with the image.
void KIVWidget::paintObjects(QPainter& painter)
{
    // Held through the whole loop, so no object can be deleted while it draws.
    QMutexLocker objects(&_objectMutex);
    {
        // Limited to this block because draw methods lock the image themselves.
        QMutexLocker image(&_imageMutex);
        painter.setWindow(0, 0, _image->width(), _image->height());
        painter.setViewport(_area);
    }
    for (KIVDrawingObject* object : _objects) {
        if (object && object->isEnabled() && !object->isErased())
            object->draw(painter);
    }
}

void KIVWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    int percent = 0;
    {
        QMutexLocker locker(&_imageMutex);
        if (_image) {
            const Letterbox box = recalcScaleFactor(size(), unsigned(_image->width()), unsigned(_image->height()));
            _area = box.area;
            _scale = box.scale;
            percent = box.percent;
        }
    }
    // Sent on each resize, with 0 when there is no image.
    emit imageSizeChanged(percent);
}

// ---- mouse -----------------------------------------------------------------------------------

QPoint KIVWidget::scaledPos(const QPoint& p) const
{
    // Before a letterbox has been computed there is nothing to map, and dividing by 0 is avoided.
    if (_scale <= 0)
        return {};
    // With the area at (0, 150) and scale 1.25, widget point (400, 300) becomes image point (320,
    // 120).
    return QPoint(int((p.x() - _area.left()) / double(_scale)), int((p.y() - _area.top()) / double(_scale)));
}

bool KIVWidget::inside(const QPoint& p) const
{
    // The far edges count as inside. In a 640 wide image the right edge maps to 640, so a
    // rectangle dragged there from 0 covers columns 0 to 639.
    return p.x() >= _area.left() && p.x() <= _area.left() + _area.width() && p.y() >= _area.top()
        && p.y() <= _area.top() + _area.height();
}

void KIVWidget::mousePressEvent(QMouseEvent* event)
{
    // Presses in the margins are ignored and leave the current object alone.
    if (!hasImage() || event->button() != Qt::LeftButton || !inside(event->position().toPoint()))
        return;
    _pressPoint = scaledPos(event->position().toPoint());
    pressObject(_pressPoint);
}

// A press grabs the current object, ends or restarts it from outside, or picks an object.
void KIVWidget::pressObject(const QPoint& p)
{
    QMutexLocker locker(&_objectMutex);
    // A band stays current after release, so the next press normally arrives here.
    if (_current) {
        if (_current->collides(p)) {
            _current->setDragMode(true);
        } else if (_current->outsideClick(p)) {
            // A band that can restart stays current, and the drag that follows opens it anew from
            // this press point.
            _current->remove();
            update();
            if (!_current->canRestart()) {
                const auto it = std::find(_objects.begin(), _objects.end(), _current);
                if (it != _objects.end())
                    removeAt(std::size_t(it - _objects.begin()));
                _current = nullptr;
            }
        }
        return;
    }
    // Objects under the mouse come before startable ones, so pressing on a shown band moves it
    // instead of opening another.
    for (KIVDrawingObject* o : _objects) {
        if (o && o->collides(p)) {
            _current = o;
            _current->setDragMode(true);
            return;
        }
    }
    for (KIVDrawingObject* o : _objects) {
        if (o && o->ableToStart()) {
            _current = o;
            // Anchor and point are equal, which gives a band an empty rectangle that is not
            // painted until the mouse moves.
            _current->recalculateGeometry(p, p);
            return;
        }
    }
}

void KIVWidget::dragTo(const QPoint& p)
{
    // Callers hold _objectMutex and have checked _current.
    if (_current->recalculateGeometry(_pressPoint, p))
        update();
    // A grabbed object moves by steps, so the anchor follows the mouse; while a band is being
    // opened, the anchor stays at the press point.
    if (_current->dragMode())
        _pressPoint = p;
}

void KIVWidget::mouseMoveEvent(QMouseEvent* event)
{
    QMutexLocker locker(&_objectMutex);
    // Outside the image area the object keeps its last geometry.
    if (!hasImage() || !_current || !inside(event->position().toPoint()))
        return;
    dragTo(scaledPos(event->position().toPoint()));
}

void KIVWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QMutexLocker locker(&_objectMutex);
    if (!hasImage() || event->button() != Qt::LeftButton || !_current)
        return;
    // A release outside the area adds no geometry but still ends the drag below.
    if (inside(event->position().toPoint()))
        dragTo(scaledPos(event->position().toPoint()));
    _current->setDragMode(false);
    // Letting go only ends the mouse's hold; the object stays in the list and is still drawn.
    if (_current->mouseRelease())
        _current = nullptr;
}
