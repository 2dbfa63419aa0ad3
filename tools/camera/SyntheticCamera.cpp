// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SyntheticCamera.h"
#include "CameraEffects.h"
#include "PencilMarker.h"
#include "ShotRandom.h"

#include <QLineF>
#include <QPainter>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr double cameraDistance = 450.0; // millimetres from the lens to the sheet
constexpr double frameMargin = 8.0;      // the border lines stay this far inside the frame

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Where a point of the sheet (millimetres from its centre, depth z away from the camera) lands in
// the frame: tilted in space, projected through a pinhole, turned in the image plane, scaled and
// moved.
QPointF project(const QPointF& p, const ShotSettings& shot, double scale, const QPointF& centre, double z = 0.0)
{
    const double a = radians(shot.tiltX);
    const double b = radians(shot.tiltY);
    const double y1 = p.y() * std::cos(a) - z * std::sin(a);
    const double z1 = p.y() * std::sin(a) + z * std::cos(a);
    const double x2 = p.x() * std::cos(b) + z1 * std::sin(b);
    const double z2 = -p.x() * std::sin(b) + z1 * std::cos(b);
    const double k = cameraDistance / (cameraDistance + z2);
    const double x = x2 * k;
    const double y = y1 * k;
    const double r = radians(shot.rotation);
    return centre + scale * QPointF(x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r));
}

// Bends a paper strip of arc length s (from where the bend starts) round a cylinder of the given
// radius: how far along it reaches and how far it rises. The paper keeps its length. Beyond the
// paper's end (end, along the strip) it goes on straight, so that the fingers beside the paper
// and the tracing of frame points back to the page see a mapping that never folds over.
std::pair<double, double> roll(double s, double radius, double end = 1e9)
{
    const double bent = std::min(s, end);
    double along = radius * std::sin(bent / radius);
    double rise = radius * (1.0 - std::cos(bent / radius));
    if (s > end) {
        along += (s - end) * std::cos(end / radius);
        rise += (s - end) * std::sin(end / radius);
    }
    return {along, rise};
}

// The radius that lifts the end of a strip of the given length by the given height.
double radiusForLift(double length, double lift)
{
    double low = length / std::numbers::pi * 2.0 + 1e-6; // a quarter turn lifts by the radius
    double high = 1e9;
    for (int i = 0; i < 80; ++i) {
        const double mid = std::sqrt(low * high);
        if (roll(length, mid).second > lift)
            low = mid;
        else
            high = mid;
    }
    return std::sqrt(low * high);
}

// The sheet's place in space: where a point of the page lies once the paper is bowed or its
// corner curled. Flat sheets need none of this; a QTransform carries them.
class BentPaper {
public:
    BentPaper(const ShotSettings& shot, const QSizeF& page)
        : m_shot(shot)
        , m_page(page)
    {
        // Seen from the camera, a line at distance r from the middle moves by about r * depth /
        // distance when its end rises by depth: the depth that gives the drawn visible share.
        if (shot.bow != 0.0) {
            const double across = shot.bowAlongHeight ? page.width() / 2.0 : page.height() / 2.0;
            const double half = shot.bowAlongHeight ? page.height() / 2.0 : page.width() / 2.0;
            const double depth = std::min(std::abs(shot.bow) * page.height() * cameraDistance / across, half * 0.6);
            m_bowRadius = radiusForLift(half, depth);
            m_bowEnd = half;
        }
        if (shot.curl > 0.0) {
            const double reach = std::hypot(page.width(), page.height()) / 2.0;
            const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            const int c = std::clamp(shot.curlCorner, 0, 3);
            m_curlDirection = QPointF(corners[c][0] * page.width(), corners[c][1] * page.height()) / (2.0 * reach);
            m_curlStart = 0.62 * reach;
            const double depth = std::min(shot.curl * page.height() * cameraDistance / reach, 0.3 * reach);
            m_curlRadius = radiusForLift(reach - m_curlStart, depth);
            m_curlEnd = reach - m_curlStart;
        }
    }

    // A point of the page, millimetres from its centre, in space: in-plane place and depth.
    std::pair<QPointF, double> place(QPointF p) const
    {
        double z = 0.0;
        if (m_bowRadius > 0.0) {
            const double s = m_shot.bowAlongHeight ? p.y() : p.x();
            const auto [along, rise] = roll(std::abs(s), m_bowRadius, m_bowEnd);
            const double reach = s < 0 ? -along : along;
            (m_shot.bowAlongHeight ? p.ry() : p.rx()) = reach;
            z += m_shot.bow > 0 ? -rise : rise;
        }
        if (m_curlRadius > 0.0) {
            const double s = QPointF::dotProduct(p, m_curlDirection) - m_curlStart;
            if (s > 0) {
                const auto [along, rise] = roll(s, m_curlRadius, m_curlEnd);
                p += m_curlDirection * (along - s);
                z -= rise;
            }
        }
        return {p, z};
    }

    // The slope of the paper at a point, for the light it catches: 0 facing the camera.
    double slope(const QPointF& p) const
    {
        constexpr double step = 1.0;
        const double z = place(p).second;
        const double zx = place(p + QPointF(step, 0)).second;
        const double zy = place(p + QPointF(0, step)).second;
        return std::hypot(zx - z, zy - z) / step;
    }

private:
    const ShotSettings& m_shot;
    QSizeF m_page;
    double m_bowRadius = 0.0;
    double m_bowEnd = 0.0;
    QPointF m_curlDirection;
    double m_curlStart = 0.0;
    double m_curlRadius = 0.0;
    double m_curlEnd = 0.0;
};

bool isBent(const ShotSettings& shot)
{
    return shot.bow != 0.0 || shot.curl > 0.0;
}

// A point of the page (millimetres from its top-left corner) in the frame.
QPointF toFrame(const QPointF& mm, const BentPaper& paper, const QSizeF& page, const ShotSettings& shot,
                double scale, const QPointF& centre)
{
    const auto [p, z] = paper.place(mm - QPointF(page.width() / 2.0, page.height() / 2.0));
    return project(p, shot, scale, centre, z);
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

// Draws the page (paper, print, pencil, fingers) onto the frame through a bent sheet's shape. The
// page is drawn flat at about twice the frame's detail; every point of a frame twice as fine is
// traced back to its page point (Newton's method on the mapping, started from the flat sheet's),
// the page sampled there and the result averaged down, so every pixel still gets the share of ink
// that covers it. Paper turned away from the light catches a little less of it.
void drawBentSheet(QImage& frame, const SheetDrawing::SheetPage& page, const SheetContent& content,
                   const ShotSettings& s, ShotRandom& random, const std::function<QPointF(const QPointF&)>& toFrame,
                   const QTransform& flatFromFrame, const std::function<double(const QPointF&)>& slope)
{
    constexpr double margin = 45.0; // millimetres round the page, for the fingers
    constexpr int fine = 2;
    constexpr int step = 8; // traced points lie this many fine pixels apart; between them, interpolated
    const QSizeF pageSize = page.pageSize;
    const double detail =
        fine * std::max(QLineF(toFrame(QPointF(0, 0)), toFrame(QPointF(pageSize.width(), 0))).length() /
                            pageSize.width(),
                        QLineF(toFrame(QPointF(0, 0)), toFrame(QPointF(0, pageSize.height()))).length() /
                            pageSize.height());
    QImage flat(int(std::ceil((pageSize.width() + 2 * margin) * detail)),
                int(std::ceil((pageSize.height() + 2 * margin) * detail)), QImage::Format_ARGB32_Premultiplied);
    flat.fill(Qt::transparent);
    {
        QPainter painter(&flat);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(detail, detail);
        painter.translate(margin, margin);
        SheetDrawing::drawSheet(painter, page);
        PencilMarker(painter, page, s, random).markSheet(content);
        if (s.thumbs)
            drawThumbs(painter, page, s.thumbsOverFrame, random);
    }

    const int fineWidth = frame.width() * fine;
    const int fineHeight = frame.height() * fine;
    const int columns = (fineWidth + step - 1) / step;
    const int rows = (fineHeight + step - 1) / step;
    cv::Mat mapX(rows, columns, CV_32FC1);
    cv::Mat mapY(rows, columns, CV_32FC1);
    cv::Mat light(rows, columns, CV_32FC1);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // The traced point's place in frame pixels (cv::resize's convention for its cell).
            const QPointF target((i + 0.5) * step / fine, (j + 0.5) * step / fine);
            QPointF q = flatFromFrame.map(target);
            bool found = false;
            for (int iteration = 0; iteration < 12 && !found; ++iteration) {
                const QPointF at = toFrame(q);
                const QPointF error = target - at;
                if (std::hypot(error.x(), error.y()) < 0.01) {
                    found = true;
                    break;
                }
                constexpr double h = 0.25;
                const QPointF du = (toFrame(q + QPointF(h, 0)) - at) / h;
                const QPointF dv = (toFrame(q + QPointF(0, h)) - at) / h;
                const double det = du.x() * dv.y() - du.y() * dv.x();
                if (std::abs(det) < 1e-9)
                    break;
                q += QPointF((error.x() * dv.y() - error.y() * dv.x()) / det,
                             (du.x() * error.y() - du.y() * error.x()) / det);
            }
            // Beyond the paper the page picture is transparent; a point that did not settle keeps
            // its last estimate, so the interpolation between traced points stays smooth.
            const bool onPaper = found && q.x() > 0 && q.y() > 0 && q.x() < pageSize.width() &&
                                 q.y() < pageSize.height();
            mapX.at<float>(j, i) = float((q.x() + margin) * detail - 0.5);
            mapY.at<float>(j, i) = float((q.y() + margin) * detail - 0.5);
            light.at<float>(j, i) = onPaper ? float(0.85 + 0.15 / std::sqrt(1.0 + std::pow(slope(q), 2))) : 1.0f;
        }
    }
    cv::Mat fineMapX, fineMapY, fineLight;
    cv::resize(mapX, fineMapX, cv::Size(fineWidth, fineHeight), 0, 0, cv::INTER_LINEAR);
    cv::resize(mapY, fineMapY, cv::Size(fineWidth, fineHeight), 0, 0, cv::INTER_LINEAR);
    cv::resize(light, fineLight, cv::Size(fineWidth, fineHeight), 0, 0, cv::INTER_LINEAR);
    const cv::Mat source(flat.height(), flat.width(), CV_8UC4, flat.bits(), size_t(flat.bytesPerLine()));
    cv::Mat traced;
    cv::remap(source, traced, fineMapX, fineMapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0, 0));
    for (int y = 0; y < fineHeight; ++y) {
        auto* p = traced.ptr<cv::Vec4b>(y);
        const float* l = fineLight.ptr<float>(y);
        for (int x = 0; x < fineWidth; ++x)
            for (int c = 0; c < 3; ++c)
                p[x][c] = uchar(std::lround(p[x][c] * l[x]));
    }
    cv::Mat seen;
    cv::resize(traced, seen, cv::Size(frame.width(), frame.height()), 0, 0, cv::INTER_AREA);
    // Premultiplied colour over the background.
    for (int y = 0; y < frame.height(); ++y) {
        auto* out = reinterpret_cast<uchar*>(frame.scanLine(y));
        const auto* in = seen.ptr<cv::Vec4b>(y);
        for (int x = 0; x < frame.width(); ++x, out += 4)
            for (int c = 0; c < 3; ++c)
                out[c] = uchar(std::min(255, in[x][c] + out[c] * (255 - in[x][3]) / 255));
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
    const BentPaper bent(s, page.pageSize);
    // The border frame as the camera sees it: its corners, and along its sides as well when the
    // paper is bent and the sides curve.
    const auto frameBox = [&](double atScale, const QPointF& at) {
        QPolygonF seen;
        const int steps = isBent(s) ? 24 : 1;
        const QPolygonF c = corners(outerFrame);
        for (int side = 0; side < 4; ++side)
            for (int i = 0; i < steps; ++i) {
                const QPointF p = c[side] + (c[(side + 1) % 4] - c[side]) * (double(i) / steps);
                seen << toFrame(p, bent, page.pageSize, s, atScale, at);
            }
        return seen.boundingRect();
    };
    double scale =
        s.fill * std::min(frameWidth / page.pageSize.width(), frameHeight / page.pageSize.height());
    const QPointF middle(frameWidth / 2.0, frameHeight / 2.0);
    QPointF centre = middle;
    for (int attempt = 0; attempt < 40; ++attempt, scale *= 0.98) {
        const QRectF box = frameBox(scale, middle);
        const double roomX = (frameWidth - 2 * frameMargin - box.width()) / 2.0;
        const double roomY = (frameHeight - 2 * frameMargin - box.height()) / 2.0;
        if (roomX < 0 || roomY < 0)
            continue;
        const QPointF boxShift = middle - box.center();
        centre = middle + boxShift + QPointF(s.offsetX * roomX, s.offsetY * roomY);
        break;
    }
    if (s.outside > 0.0) {
        // Part of the frame beyond one edge of the picture.
        const QRectF box = frameBox(scale, centre);
        switch (s.outsideEdge) {
        case 0:
            centre.ry() += -s.outside * box.height() - box.top();
            break;
        case 1:
            centre.rx() += frameWidth + s.outside * box.width() - box.right();
            break;
        case 2:
            centre.ry() += frameHeight + s.outside * box.height() - box.bottom();
            break;
        default:
            centre.rx() += -s.outside * box.width() - box.left();
            break;
        }
    }
    shot.settings.offsetX = centre.x() - middle.x();
    shot.settings.offsetY = centre.y() - middle.y();
    shot.settings.fill =
        scale / std::min(frameWidth / page.pageSize.width(), frameHeight / page.pageSize.height());
    QTransform flat;
    QTransform::quadToQuad(paper, projectAll(paper, page.pageSize, s, scale, centre), flat);
    shot.frameQuad.clear();
    for (const QPointF& corner : corners(page.inner))
        shot.frameQuad << toFrame(corner, bent, page.pageSize, s, scale, centre);

    QImage frame(frameWidth, frameHeight, QImage::Format_RGB32);
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawBackground(painter, m_frameSize, s, random);
        if (!isBent(s)) {
            // The sheet is drawn straight into the frame through the projection, so every pixel
            // gets the share of ink that covers it, as a lens and sensor would give.
            painter.setTransform(flat);
            SheetDrawing::drawSheet(painter, page);
            PencilMarker(painter, page, s, random).markSheet(content);
            if (s.thumbs)
                drawThumbs(painter, page, s.thumbsOverFrame, random);
        }
    }
    if (isBent(s))
        drawBentSheet(frame, page, content, s, random,
                      [&](const QPointF& mm) { return toFrame(mm, bent, page.pageSize, s, scale, centre); },
                      flat.inverted(), [&](const QPointF& mm) {
                          return bent.slope(mm - QPointF(page.pageSize.width() / 2.0, page.pageSize.height() / 2.0));
                      });
    frame = frame.convertToFormat(QImage::Format_RGB888);
    CameraEffects::light(frame, s, random);
    CameraEffects::motionBlur(frame, s.motion, s.motionAngle);
    CameraEffects::blur(frame, s.blur);
    CameraEffects::noise(frame, s.noise, random);
    if (m_chromaSubsampling)
        CameraEffects::subsampleChroma(frame);
    shot.jpeg = CameraEffects::jpeg(frame, s.jpegQuality);
    shot.frame = QImage::fromData(shot.jpeg, "JPG").convertToFormat(QImage::Format_RGB888);
    return shot;
}
