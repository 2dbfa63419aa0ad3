// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentScanner.h"

#include "ReadingTexts.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#ifdef VELMORA_HAVE_SANE
#include <sane/sane.h>
#include <sane/saneopts.h>
#endif

#ifdef VELMORA_HAVE_SANE

namespace {

// SANE is started once for the program's life; stopping it while a device of another part of
// the program might still be open is never worth the saving.
bool startSane()
{
    // The result of the one attempt is kept, so after a failed start every later call returns
    // false without trying again.
    static const bool started = [] {
        SANE_Int version = 0;
        return sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }();
    return started;
}

// End of data counts as a page because it is how SANE reports a completed frame. Codes without a
// case of their own end up as Failed.
DocumentScanner::Status statusOf(SANE_Status status)
{
    using S = DocumentScanner::Status;
    switch (status) {
    case SANE_STATUS_GOOD:
    case SANE_STATUS_EOF:
        return S::Page;
    case SANE_STATUS_NO_DOCS:
        return S::FeederEmpty;
    case SANE_STATUS_JAMMED:
        return S::Jammed;
    case SANE_STATUS_COVER_OPEN:
        return S::CoverOpen;
    case SANE_STATUS_DEVICE_BUSY:
        return S::Busy;
    case SANE_STATUS_IO_ERROR:
    case SANE_STATUS_ACCESS_DENIED:
        return S::DeviceGone;
    case SANE_STATUS_CANCELLED:
        return S::Cancelled;
    default:
        return S::Failed;
    }
}

// The first entry of a string list that contains one of the words (any letter case).
QString pickString(const SANE_Option_Descriptor* option, std::initializer_list<const char*> words)
{
    // The constraint is a union, so string_list may be read only when the type says that it holds
    // one.
    if (option->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return {};
    // The words form the outer loop, so their order decides before the device's order does. For
    // "ADF", "Feeder" and a device listing "Document Feeder", "ADF Duplex", the result is "ADF
    // Duplex". The device's own spelling is returned because that is what it accepts as a value.
    for (const char* word : words)
        for (const SANE_String_Const* s = option->constraint.string_list; s && *s; ++s)
            if (QString::fromUtf8(*s).contains(QLatin1String(word), Qt::CaseInsensitive))
                return QString::fromUtf8(*s);
    return {};
}

} // namespace

struct DocumentScanner::Handle {
    SANE_Handle sane = nullptr;
};

DocumentScanner::DocumentScanner() = default;

DocumentScanner::~DocumentScanner()
{
    close();
}

bool DocumentScanner::supported()
{
    return true;
}

// SANE_FALSE asks for network scanners too, not only local ones. The list belongs to SANE, so its
// strings are copied into the result. A failed start or query gives an empty list, the same as
// having no scanner.
QList<DocumentScanner::Device> DocumentScanner::devices()
{
    QList<Device> found;
    if (!startSane())
        return found;
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return found;
    for (const SANE_Device** d = list; *d; ++d) {
        const QString vendor = QString::fromUtf8((*d)->vendor ? (*d)->vendor : "");
        const QString model = QString::fromUtf8((*d)->model ? (*d)->model : "");
        // Trimming removes the joining space when the vendor or the model is missing.
        found.append(Device{QString::fromUtf8((*d)->name), QString(vendor + QLatin1Char(' ') + model).trimmed()});
    }
    return found;
}

// Opens the device and sets source, mode and resolution as closely as it allows; Status::Page
// means success here. An option that is absent or refused does not make opening fail, and the
// device then keeps its own value. m_handle is set only at the very end, so after a failed open no
// device is open.
DocumentScanner::Status DocumentScanner::open(const QString& name, int dpi, const QString& mode)
{
    close();
    // scanPage() never clears this flag itself, so without the reset an earlier cancel() would
    // stop every later scan at once.
    m_cancelled = false;
    if (!startSane())
        return Status::Failed;
    auto handle = std::make_unique<Handle>();
    const SANE_Status opened = sane_open(name.toUtf8().constData(), &handle->sane);
    if (opened != SANE_STATUS_GOOD)
        return opened == SANE_STATUS_DEVICE_BUSY ? Status::Busy : Status::DeviceGone;
    m_hasFeeder = false;
    SANE_Int count = 0;
    // Option 0 holds the number of options, itself included, so the real ones run from 1 to count
    // - 1. If the number cannot be read, count is 0 and the loops change nothing.
    if (sane_control_option(handle->sane, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        count = 0;
    // The source first: on some devices the feeder has its own resolutions and modes.
    for (int pass = 0; pass < 2; ++pass) {
        for (SANE_Int i = 1; i < count; ++i) {
            // Fetched afresh in each pass, since setting the source may change which options are
            // active and what values they allow.
            const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle->sane, i);
            if (!option || !option->name || !SANE_OPTION_IS_ACTIVE(option->cap) ||
                !SANE_OPTION_IS_SETTABLE(option->cap))
                continue;
            const QByteArray optionName(option->name);
            if (pass == 0 && optionName == SANE_NAME_SCAN_SOURCE && option->type == SANE_TYPE_STRING) {
                const QString feeder = pickString(option, {"ADF", "Feeder", "Document", "Besleyici"});
                if (feeder.isEmpty())
                    continue;
                QByteArray value = feeder.toUtf8();
                // A SANE string value is passed in a buffer of the option's full size with a
                // closing zero. "ADF" for an option of size 20 becomes 20 bytes, the rest zeros;
                // the buffer never gets shorter than the text plus its zero.
                value.resize(std::max<qsizetype>(option->size, value.size() + 1), '\0');
                // The feeder counts as present only when the device really accepted it as the
                // source.
                m_hasFeeder = sane_control_option(handle->sane, i, SANE_ACTION_SET_VALUE, value.data(), nullptr) ==
                              SANE_STATUS_GOOD;
            } else if (pass == 1 && optionName == SANE_NAME_SCAN_MODE && option->type == SANE_TYPE_STRING) {
                // Any mode other than Color or Lineart, an empty one included, is treated as grey.
                const QString wanted = mode.compare(QLatin1String("Color"), Qt::CaseInsensitive) == 0
                                           ? pickString(option, {"Color", "Colour"})
                                       : mode.compare(QLatin1String("Lineart"), Qt::CaseInsensitive) == 0
                                           ? pickString(option, {"Lineart", "Binary", "Black"})
                                           : pickString(option, {"Gray", "Grey"});
                if (wanted.isEmpty())
                    continue;
                QByteArray value = wanted.toUtf8();
                value.resize(std::max<qsizetype>(option->size, value.size() + 1), '\0');
                sane_control_option(handle->sane, i, SANE_ACTION_SET_VALUE, value.data(), nullptr);
            } else if (pass == 1 && optionName == SANE_NAME_SCAN_RESOLUTION && dpi > 0 &&
                       (option->type == SANE_TYPE_INT || option->type == SANE_TYPE_FIXED)) {
                const bool fixed = option->type == SANE_TYPE_FIXED;
                // Fixed-point options count in steps of 1/65536, so 200 dpi becomes 13107200. The
                // option's constraints use the same unit, so they can be compared with value
                // directly.
                SANE_Word value = fixed ? SANE_FIX(dpi) : dpi;
                // The nearest the device offers.
                if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST && option->constraint.word_list) {
                    const SANE_Word* words = option->constraint.word_list;
                    SANE_Word best = value;
                    double bestDistance = 1e18;
                    // Entry 0 of a SANE word list is its length, so the values start at 1. For 200
                    // wanted from 75, 150 and 300 the distances are 125, 50 and 100, and 150 is
                    // taken. On a tie the earlier entry stays.
                    for (SANE_Word k = 1; k <= words[0]; ++k) {
                        const double d = std::abs(double(words[k]) - double(value));
                        if (d < bestDistance) {
                            bestDistance = d;
                            best = words[k];
                        }
                    }
                    value = best;
                } else if (option->constraint_type == SANE_CONSTRAINT_RANGE && option->constraint.range) {
                    value = std::clamp(value, option->constraint.range->min, option->constraint.range->max);
                }
                sane_control_option(handle->sane, i, SANE_ACTION_SET_VALUE, &value, nullptr);
            }
        }
    }
    // The lock covers only the handover of the handle, because cancel() may look at m_handle from
    // another thread.
    const std::lock_guard lock(m_cancelMutex);
    m_handle = std::move(handle);
    return Status::Page;
}

// Does nothing when no device is open, so open() and the destructor can call it unconditionally. A
// running scan is cancelled before the handle is closed, and the lock keeps cancel() from using
// the handle meanwhile.
void DocumentScanner::close()
{
    const std::lock_guard lock(m_cancelMutex);
    if (!m_handle)
        return;
    sane_cancel(m_handle->sane);
    sane_close(m_handle->sane);
    m_handle.reset();
}

bool DocumentScanner::isOpen() const
{
    return m_handle != nullptr;
}

void DocumentScanner::cancel()
{
    // Set before waiting for the lock, so a scan in progress can notice the request early. The
    // lock then ensures that close() does not release the handle between the check and
    // sane_cancel().
    m_cancelled = true;
    const std::lock_guard lock(m_cancelMutex);
    if (m_handle)
        sane_cancel(m_handle->sane);
}

// Reads one page in two stages: first the raw frames are collected into planes, then they are
// converted line by line into an 8-bit grey or RGB image. Calling it again fetches the next page
// from a feeder, until the device reports that it is empty.
DocumentScanner::Status DocumentScanner::scanPage(QImage& page)
{
    page = QImage();
    if (!m_handle)
        return Status::Failed;
    SANE_Handle h = m_handle->sane;
    // A three-pass device gives red, green and blue as frames of their own.
    std::vector<unsigned char> planes[3];
    SANE_Parameters p{};
    bool colour = false;
    // Each turn reads one frame. Grey and interleaved RGB pages need one turn, a three-pass device
    // one for each colour.
    for (;;) {
        if (m_cancelled)
            return Status::Cancelled;
        const SANE_Status started = sane_start(h);
        if (started != SANE_STATUS_GOOD) {
            sane_cancel(h);
            return statusOf(started);
        }
        // Asked after sane_start() because only then are the values exact rather than estimates.
        // Refusing a line size of 0 also protects the division that yields the number of lines.
        if (sane_get_parameters(h, &p) != SANE_STATUS_GOOD || p.bytes_per_line <= 0 || p.pixels_per_line <= 0) {
            sane_cancel(h);
            return Status::Failed;
        }
        std::vector<unsigned char> data;
        // SANE gives -1 when the page length is not known beforehand. The value therefore serves
        // only to reserve memory, and the real height comes from the bytes received.
        if (p.lines > 0)
            data.reserve(size_t(p.bytes_per_line) * size_t(p.lines));
        std::vector<unsigned char> buffer(64 * 1024);
        for (;;) {
            SANE_Int length = 0;
            const SANE_Status read = sane_read(h, buffer.data(), SANE_Int(buffer.size()), &length);
            if (read == SANE_STATUS_EOF)
                break;
            if (read != SANE_STATUS_GOOD) {
                sane_cancel(h);
                // The flag is checked first because a cancelled read may come back with some other
                // error, which should not be shown to the user as a device fault.
                return m_cancelled ? Status::Cancelled : statusOf(read);
            }
            // A read may return less than the buffer holds, so only the first length bytes are
            // valid.
            data.insert(data.end(), buffer.begin(), buffer.begin() + length);
        }
        // Also gives 2 for grey and RGB frames, but the value is used only in the branch for
        // separate colours.
        const int plane = p.format == SANE_FRAME_RED ? 0 : p.format == SANE_FRAME_GREEN ? 1 : 2;
        if (p.format == SANE_FRAME_GRAY || p.format == SANE_FRAME_RGB) {
            planes[0] = std::move(data);
            colour = p.format == SANE_FRAME_RGB;
        } else {
            planes[plane] = std::move(data);
            colour = true;
        }
        // After a good page sane_cancel() is not called, as that would end the feeder's batch; the
        // next sane_start() goes on with the following sheet.
        if (p.last_frame)
            break;
    }
    const int width = p.pixels_per_line;
    // Only whole lines count: 10000 bytes at 2550 per line make 3 lines, and the remaining 2350
    // bytes are dropped.
    const int lines = int(planes[0].size() / size_t(p.bytes_per_line));
    if (lines <= 0)
        return Status::Failed;
    const bool threePass = colour && p.format != SANE_FRAME_RGB;
    // One sample of channel c at x on a line, 0..255 (depth 1: a set bit is black).
    const auto sample = [&](const unsigned char* line, int x, int channels, int c) -> int {
        // Channels lie next to each other within a pixel, so channel 1 of pixel 2 in an RGB line
        // is sample 2 * 3 + 1 = 7.
        const int i = x * channels + c;
        switch (p.depth) {
        case 1:
            // The leftmost pixel is the highest bit of a byte: sample 10 lies in byte 1 under the
            // mask 0x80 >> 2 = 0x20.
            return (line[i / 8] & (0x80 >> (i % 8))) ? 0 : 255;
        case 16: {
            quint16 v;
            // SANE delivers 16-bit samples in the machine's byte order. Copying avoids a
            // misaligned read, and the shift keeps the upper byte, so 51200 becomes 200.
            std::memcpy(&v, line + 2 * i, 2);
            return v >> 8;
        }
        default:
            return line[i];
        }
    };
    page = QImage(width, lines, colour ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    for (int y = 0; y < lines; ++y) {
        // Fetched for each line because QImage pads its lines to multiples of 4 bytes, so the
        // pixels are not one continuous block.
        uchar* out = page.scanLine(y);
        if (!colour) {
            const unsigned char* line = planes[0].data() + size_t(y) * size_t(p.bytes_per_line);
            for (int x = 0; x < width; ++x)
                out[x] = uchar(sample(line, x, 1, 0));
        } else if (!threePass) {
            const unsigned char* line = planes[0].data() + size_t(y) * size_t(p.bytes_per_line);
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    out[3 * x + c] = uchar(sample(line, x, 3, c));
        } else {
            for (int c = 0; c < 3; ++c) {
                // The height was taken from the red plane, so a shorter green or blue one must be
                // caught before reading past its end.
                if (planes[c].size() < size_t(y + 1) * size_t(p.bytes_per_line))
                    return Status::Failed;
                const unsigned char* line = planes[c].data() + size_t(y) * size_t(p.bytes_per_line);
                for (int x = 0; x < width; ++x)
                    out[3 * x + c] = uchar(sample(line, x, 1, 0));
            }
        }
    }
    return Status::Page;
}

#else // no SANE in this build

// Without SANE the same interface remains, so callers need no build switch of their own: no
// devices are listed, and opening or scanning reports Unsupported.
struct DocumentScanner::Handle {};
DocumentScanner::DocumentScanner() = default;
DocumentScanner::~DocumentScanner() = default;
bool DocumentScanner::supported() { return false; }
QList<DocumentScanner::Device> DocumentScanner::devices() { return {}; }
DocumentScanner::Status DocumentScanner::open(const QString&, int, const QString&) { return Status::Unsupported; }
void DocumentScanner::close() {}
bool DocumentScanner::isOpen() const { return false; }
void DocumentScanner::cancel() {}
DocumentScanner::Status DocumentScanner::scanPage(QImage& page)
{
    page = QImage();
    return Status::Unsupported;
}

#endif

// An empty text means there is nothing to tell the user, as after a good page or a cancel they
// asked for. The switch has no default, so compilers can point out a new Status without a case;
// the last return covers values outside the enumeration.
QString DocumentScanner::statusText(Status status)
{
    switch (status) {
    case Status::Page:
        return {};
    case Status::FeederEmpty:
        return ReadingTexts::scannerFeederEmpty();
    case Status::Jammed:
        return ReadingTexts::scannerJammed();
    case Status::CoverOpen:
        return ReadingTexts::scannerCoverOpen();
    case Status::Busy:
        return ReadingTexts::scannerBusy();
    case Status::DeviceGone:
        return ReadingTexts::scannerGone();
    case Status::Cancelled:
        return {};
    case Status::Failed:
        return ReadingTexts::scannerFailed();
    case Status::Unsupported:
        return ReadingTexts::scannerUnsupported();
    }
    return {};
}
