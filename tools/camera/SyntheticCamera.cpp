#include "SyntheticCamera.h"
#include "CameraEffects.h"
#include "PencilMarker.h"
#include "ShotRandom.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double cameraDistance = 450.0; // millimetres from the lens to the sheet
constexpr double frameMargin = 8.0;      // the border lines stay this far inside the frame

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Where a point of the sheet (millimetres from its centre) lands in the frame: tilted in space,
// projected through a pinhole, turned in the image plane, scaled and moved.
QPointF project(const QPointF& p, const ShotSettings& shot, double scale, const QPointF& centre)
{
    const double a = radians(shot.tiltX);
    const double b = radians(shot.tiltY);
    const double y1 = p.y() * std::cos(a);
    const double z1 = p.y() * std::sin(a);
    const double x2 = p.x() * std::cos(b) + z1 * std::sin(b);
    const double z2 = -p.x() * std::sin(b) + z1 * std::cos(b);
    const double k = cameraDistance / (cameraDistance + z2);
    const double x = x2 * k;
    const double y = y1 * k;
    const double r = radians(shot.rotation);
    return centre + scale * QPointF(x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r));
}

QPolygonF corners(const QRectF& rect)
{
    return QPolygonF{{rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()}};
}

QPolygonF projectAll(const QPolygonF& points, const QSizeF& page, const ShotSettings& shot, double scale,
                     const QPointF& centre)
{
    QPolygonF result;
    const QPointF middle(page.width() / 2.0, page.height() / 2.0);
    for (const QPointF& p : points)
        result << project(p - middle, shot, scale, centre);
    return result;
}

QColor randomColour(ShotRandom& random, int low, int high)
{
    const int base = int(random.uniform(low, high));
    return QColor(std::clamp(base + int(random.spread(30)), 0, 255),
                  std::clamp(base + int(random.spread(20)), 0, 255),
                  std::clamp(base + int(random.spread(30)), 0, 255));
}

// A wall or a classroom behind the sheet: a shaded base and a few objects and edges.
void drawBackground(QPainter& painter, const QSize& size, const ShotSettings& shot, ShotRandom& random)
{
    const int frameWidth = size.width();
    const int frameHeight = size.height();
    const double grey = shot.background;
    QLinearGradient wall(0, 0, random.spread(200), frameHeight);
    wall.setColorAt(0, randomColour(random, int(grey), int(grey) + 25));
    wall.setColorAt(1, randomColour(random, int(grey) - 25, int(grey)));
    painter.fillRect(QRect(0, 0, frameWidth, frameHeight), wall);
    for (int i = 0; i < shot.clutter; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(randomColour(random, int(grey) - 60, int(grey) + 40));
        painter.save();
        painter.translate(random.uniform(0, frameWidth), random.uniform(0, frameHeight));
        painter.rotate(random.spread(40));
        painter.drawRect(QRectF(-random.uniform(20, 120), -random.uniform(20, 90), random.uniform(40, 240),
                                random.uniform(30, 180)));
        painter.restore();
    }
    if (!shot.edge)
        return;
    painter.setPen(QPen(randomColour(random, 20, 90), random.uniform(2, 8)));
    const double edge = random.uniform(0, frameHeight);
    painter.drawLine(QPointF(0, edge), QPointF(frameWidth, edge + random.spread(60)));
}

// Fingers holding the sheet at two opposite edges, reaching depth millimetres into the paper.
void drawThumbs(QPainter& painter, const SheetDrawing::SheetPage& page, bool overFrame, ShotRandom& random)
{
    const QColor skin(int(random.uniform(170, 225)), int(random.uniform(120, 170)),
                      int(random.uniform(95, 140)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(skin);
    const bool sides = page.landscape() ? random.chance(0.3) : random.chance(0.8);
    const double margin =
        sides ? page.inner.left() - page.lineWidth : page.pageSize.height() - page.inner.bottom();
    const double depth = overFrame ? margin + random.uniform(3.0, 10.0) : margin * random.uniform(0.3, 0.6);
    const double width = random.uniform(16.0, 22.0);
    for (int side = 0; side < 2; ++side) {
        if (sides) {
            const double y = page.pageSize.height() * random.uniform(0.3, 0.7);
            const double x = side == 0 ? depth - 40.0 : page.pageSize.width() - depth;
            painter.drawRoundedRect(QRectF(x, y - width / 2, 40.0, width), width / 2, width / 2);
        } else {
            // Both hands at the bottom corners' thirds when held from below.
            const double x =
                page.pageSize.width() * (side == 0 ? random.uniform(0.15, 0.35) : random.uniform(0.65, 0.85));
            const double y = page.pageSize.height() - depth;
            painter.drawRoundedRect(QRectF(x - width / 2, y, width, 40.0), width / 2, width / 2);
        }
    }
}

} // namespace

SyntheticCamera::Shot SyntheticCamera::shootRandom(FormType type, Difficulty level, std::uint32_t seed)
{
    ShotRandom random(seed ^ 0x9e3779b9u);
    return shoot(drawSheetContent(type, level, random), level, seed);
}

SyntheticCamera::Shot SyntheticCamera::shoot(const SheetContent& content, Difficulty level,
                                             std::uint32_t seed)
{
    ShotRandom random(seed);
    return shoot(content, drawShotSettings(level, random), seed);
}

SyntheticCamera::Shot SyntheticCamera::shoot(const SheetContent& content, const ShotSettings& settings,
                                             std::uint32_t seed)
{
    ShotRandom random(seed + 1);
    Shot shot;
    shot.content = content;
    shot.settings = settings;
    const ShotSettings& s = shot.settings;
    const int frameWidth = m_frameSize.width();
    const int frameHeight = m_frameSize.height();
    const SheetDrawing::SheetPage page = SheetDrawing::sheetPage(content.formType);

    // Placement: the paper's larger extent fills the drawn share of the frame; the border lines
    // must stay inside it, so a sheet that would leave it is held a little further away.
    const QPolygonF paper = corners(QRectF(QPointF(0, 0), page.pageSize));
    const QRectF outerFrame =
        page.inner.adjusted(-page.lineWidth, -page.lineWidth, page.lineWidth, page.lineWidth);
    double scale =
        s.fill * std::min(frameWidth / page.pageSize.width(), frameHeight / page.pageSize.height());
    const QPointF middle(frameWidth / 2.0, frameHeight / 2.0);
    QPointF centre = middle;
    for (int attempt = 0; attempt < 40; ++attempt, scale *= 0.98) {
        const QRectF box = projectAll(corners(outerFrame), page.pageSize, s, scale, middle).boundingRect();
        const double roomX = (frameWidth - 2 * frameMargin - box.width()) / 2.0;
        const double roomY = (frameHeight - 2 * frameMargin - box.height()) / 2.0;
        if (roomX < 0 || roomY < 0)
            continue;
        const QPointF boxShift = middle - box.center();
        centre = middle + boxShift + QPointF(s.offsetX * roomX, s.offsetY * roomY);
        break;
    }
    shot.settings.offsetX = centre.x() - middle.x();
    shot.settings.offsetY = centre.y() - middle.y();
    shot.settings.fill =
        scale / std::min(frameWidth / page.pageSize.width(), frameHeight / page.pageSize.height());
    QTransform toFrame;
    QTransform::quadToQuad(paper, projectAll(paper, page.pageSize, s, scale, centre), toFrame);
    shot.frameQuad = toFrame.map(corners(page.inner));

    QImage frame(frameWidth, frameHeight, QImage::Format_RGB32);
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawBackground(painter, m_frameSize, s, random);
        // The sheet is drawn straight into the frame through the projection, so every pixel gets
        // the share of ink that covers it, as a lens and sensor would give.
        painter.setTransform(toFrame);
        SheetDrawing::drawSheet(painter, page);
        PencilMarker(painter, page, s, random).markSheet(content);
        if (s.thumbs)
            drawThumbs(painter, page, s.thumbsOverFrame, random);
    }
    frame = frame.convertToFormat(QImage::Format_RGB888);
    CameraEffects::light(frame, s, random);
    CameraEffects::blur(frame, s.blur);
    CameraEffects::noise(frame, s.noise, random);
    if (m_chromaSubsampling)
        CameraEffects::subsampleChroma(frame);
    shot.jpeg = CameraEffects::jpeg(frame, s.jpegQuality);
    shot.frame = QImage::fromData(shot.jpeg, "JPG").convertToFormat(QImage::Format_RGB888);
    return shot;
}
