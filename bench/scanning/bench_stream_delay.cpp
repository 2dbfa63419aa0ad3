// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How late a phone's camera picture reaches the reader: an MJPEG stream served on 127.0.0.1 at
// 30 pictures a second (1280 x 720, each with its serial number drawn as black and white blocks),
// taken in by our own stream reader (StreamFrameSource, Qt Network) and by Qt Multimedia's media
// player with a video sink, one after the other. For each: the pictures seen, and the delay from a
// picture's last byte sent to the picture decoded and ready for reading (median and 90th
// percentile).
//
//   bench_stream_delay [seconds per reader]   (default 10)
#include "reading/StreamFrameSource.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int bits = 12;
constexpr int block = 40;

QByteArray numberedPicture(int serial)
{
    QImage image(1280, 720, QImage::Format_RGB888);
    image.fill(QColor(200, 200, 190));
    QPainter painter(&image);
    for (int b = 0; b < bits; ++b)
        painter.fillRect(40 + b * (block + 8), 40, block, block, (serial >> b) & 1 ? Qt::black : Qt::white);
    painter.setPen(Qt::darkGray);
    for (int y = 120; y < 720; y += 24) // something for the encoder to do
        painter.drawLine(0, y, 1280, y + (serial % 40));
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return jpeg;
}

int serialOf(const QImage& picture)
{
    if (picture.width() < 1280 || picture.height() < 720)
        return -1;
    int serial = 0;
    for (int b = 0; b < bits; ++b)
        if (qGray(picture.pixel(40 + b * (block + 8) + block / 2, 40 + block / 2)) < 128)
            serial |= 1 << b;
    return serial;
}

struct Server {
    QTcpServer tcp;
    std::vector<QByteArray> pictures;
    std::vector<double> sentAtMs; // by serial: when its last byte was handed to the network
    QElapsedTimer* clock = nullptr;
    int next = 0;

    void serve(QTcpSocket* socket)
    {
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=b\r\n\r\n");
        auto* timer = new QTimer(socket);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(timer, &QTimer::timeout, socket, [this, socket] {
            const int serial = next++ % int(pictures.size());
            const QByteArray& p = pictures[size_t(serial)];
            socket->write("--b\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(p.size()) +
                          "\r\n\r\n" + p + "\r\n");
            socket->flush();
            sentAtMs[size_t(serial)] = clock->nsecsElapsed() / 1e6;
        });
        timer->start(33);
    }
};

void report(const char* name, std::vector<double> delays, int seen, int sent)
{
    if (delays.empty()) {
        std::printf("%-34s no pictures\n", name);
        return;
    }
    std::sort(delays.begin(), delays.end());
    std::printf("%-34s %5d of %5d   %7.1f ms   %7.1f ms\n", name, seen, sent, delays[delays.size() / 2],
                delays[delays.size() * 9 / 10]);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 10;
    QElapsedTimer clock;
    clock.start();
    Server server;
    server.clock = &clock;
    for (int i = 0; i < 240; ++i)
        server.pictures.push_back(numberedPicture(i));
    server.sentAtMs.assign(server.pictures.size(), -1.0);
    QObject::connect(&server.tcp, &QTcpServer::newConnection, [&server] {
        while (QTcpSocket* s = server.tcp.nextPendingConnection())
            server.serve(s);
    });
    if (!server.tcp.listen(QHostAddress::LocalHost))
        return 1;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/video").arg(server.tcp.serverPort()));
    std::printf("%d s per reader, 30 pictures/s of 1280x720 JPEG (~%lld kB)\n", seconds,
                static_cast<long long>(server.pictures[0].size() / 1024));
    std::printf("%-34s %16s   %10s   %10s\n", "reader", "pictures seen", "median", "90th pct");

    // Our reader: the newest picture decoded when asked, as the reading window asks (here every ms).
    {
        const int firstSent = server.next;
        StreamFrameSource source(url);
        source.start();
        std::vector<double> delays;
        int lastSerial = -1, seen = 0;
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < seconds * 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const int serial = serialOf(source.grabFrame());
            if (serial >= 0 && serial != lastSerial && server.sentAtMs[size_t(serial)] >= 0) {
                delays.push_back(clock.nsecsElapsed() / 1e6 - server.sentAtMs[size_t(serial)]);
                lastSerial = serial;
                ++seen;
            }
        }
        source.stop();
        report("own MJPEG reader (Qt Network)", delays, seen, server.next - firstSent);
    }
    // Qt Multimedia's player.
    {
        const int firstSent = server.next;
        QMediaPlayer player;
        QVideoSink sink;
        player.setVideoOutput(&sink);
        std::vector<double> delays;
        int lastSerial = -1, seen = 0;
        QString error;
        QObject::connect(&player, &QMediaPlayer::errorOccurred,
                         [&error](QMediaPlayer::Error, const QString& text) { error = text; });
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&](const QVideoFrame& frame) {
            const int serial = serialOf(frame.toImage());
            if (serial >= 0 && serial != lastSerial && server.sentAtMs[size_t(serial)] >= 0) {
                delays.push_back(clock.nsecsElapsed() / 1e6 - server.sentAtMs[size_t(serial)]);
                lastSerial = serial;
                ++seen;
            }
        });
        player.setSource(url);
        player.play();
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < seconds * 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        player.stop();
        report("Qt Multimedia media player", delays, seen, server.next - firstSent);
        if (!error.isEmpty())
            std::printf("  player error: %s\n", qPrintable(error));
    }
    return 0;
}
