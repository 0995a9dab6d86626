/*
 * Drives scanners through the SANE C library: it lists devices, opens them on demand, reads and
 * sets their options, and scans one page into a QImage. SaneScanner keeps m_names, the device
 * names of the last listing indexed by the device number callers pass, and m_open, the open
 * handles by name. devices() must run before any other call, since it alone runs sane_init; each
 * call closes every handle and restarts SANE. scan sets the resolution, starts the scan, reads
 * until EOF and converts the bytes with imageOf. scanner() returns an installed replacement, or
 * else one static SaneScanner.
 */
#include "utilities/scanning/SaneScanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QScopeGuard>
#include <cstring>
#include <memory>

namespace {

// sane_strstatus gives the library's text for the status, read as local 8-bit.
QString saneError(const char* what, SANE_Status status)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(sane_strstatus(status)));
}

ScanOption::Kind kindOf(SANE_Value_Type type)
{
    switch (type) {
    case SANE_TYPE_BOOL: return ScanOption::Kind::Bool;
    case SANE_TYPE_INT: return ScanOption::Kind::Int;
    case SANE_TYPE_FIXED: return ScanOption::Kind::Fixed;
    case SANE_TYPE_STRING: return ScanOption::Kind::String;
    case SANE_TYPE_BUTTON: return ScanOption::Kind::Button;
    // Every other type, SANE_TYPE_GROUP included, is reported as Group.
    default: return ScanOption::Kind::Group;
    }
}

QString unitText(SANE_Unit unit)
{
    switch (unit) {
    case SANE_UNIT_PIXEL: return QStringLiteral("px");
    case SANE_UNIT_BIT: return QStringLiteral("bit");
    case SANE_UNIT_MM: return QStringLiteral("mm");
    case SANE_UNIT_DPI: return QStringLiteral("dpi");
    case SANE_UNIT_PERCENT: return QStringLiteral("%");
    case SANE_UNIT_MICROSECOND: return QStringLiteral("µs");
    default: return {};
    }
}

// SANE fixed-point words are 16.16, so SANE_UNFIX turns the word 65536 into 1.0.
QVariant wordValue(SANE_Value_Type type, SANE_Word word)
{
    if (type == SANE_TYPE_FIXED)
        return SANE_UNFIX(word);
    if (type == SANE_TYPE_BOOL)
        return word != SANE_FALSE;
    return int(word);
}

void describeConstraint(const SANE_Option_Descriptor& d, ScanOption& option)
{
    // A range gives min, max and quant; in SANE a quant of 0 means any value in the range.
    if (d.constraint_type == SANE_CONSTRAINT_RANGE && d.constraint.range) {
        const SANE_Range& r = *d.constraint.range;
        option.ranged = true;
        option.minimum = wordValue(d.type, r.min).toDouble();
        option.maximum = wordValue(d.type, r.max).toDouble();
        option.step = wordValue(d.type, r.quant).toDouble();
    } else if (d.constraint_type == SANE_CONSTRAINT_WORD_LIST && d.constraint.word_list) {
        // The list's first word is its length, so {3, 75, 150, 300} gives the choices 75, 150 and
        // 300.
        for (SANE_Int i = 1; i <= d.constraint.word_list[0]; ++i)
            option.choices << wordValue(d.type, d.constraint.word_list[i]);
    } else if (d.constraint_type == SANE_CONSTRAINT_STRING_LIST && d.constraint.string_list) {
        // The string list ends with a null pointer.
        for (const SANE_String_Const* s = d.constraint.string_list; *s; ++s)
            option.choices << QString::fromUtf8(*s);
    }
}

// Only single values are offered: a vector setting (a gamma table) keeps what the device has.
bool singleValue(const SANE_Option_Descriptor& d)
{
    // Int, fixed and bool options whose size is one word are single values. A vector of 256
    // entries has a size of 256 words and is skipped.
    return d.type == SANE_TYPE_STRING || d.type == SANE_TYPE_BUTTON || d.type == SANE_TYPE_GROUP
        || d.size == SANE_Int(sizeof(SANE_Word));
}

QVariant readValue(SANE_Handle handle, int index, const SANE_Option_Descriptor& d)
{
    // SANE does not allow reading inactive options, and buttons and groups carry no value.
    if (!SANE_OPTION_IS_ACTIVE(d.cap) || d.type == SANE_TYPE_BUTTON || d.type == SANE_TYPE_GROUP || d.size <= 0)
        return {};
    // The extra zero byte terminates a string that fills all d.size bytes.
    std::vector<char> buffer(size_t(d.size) + 1, 0);
    if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) != SANE_STATUS_GOOD)
        return {};
    if (d.type == SANE_TYPE_STRING)
        return QString::fromUtf8(buffer.data());
    // memcpy reads the word out of the char buffer without an aligned access.
    SANE_Word word;
    std::memcpy(&word, buffer.data(), sizeof word);
    return wordValue(d.type, word);
}

// Sets the resolution the documents window scans at, in whichever form the device keeps it.
void setResolution(SANE_Handle handle, int dpi)
{
    // Option 0 holds the option count, itself included. If the call fails, n stays 0 and nothing
    // is set.
    const SANE_Int count = [&] {
        SANE_Int n = 0;
        sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &n, nullptr);
        return n;
    }();
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
        if (!d || !d->name || std::strcmp(d->name, SANE_NAME_SCAN_RESOLUTION) != 0 || !SANE_OPTION_IS_SETTABLE(d->cap))
            continue;
        // A fixed-point resolution takes SANE_FIX, so 300 dpi becomes 300 << 16.
        SANE_Word word = d->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : dpi;
        sane_control_option(handle, i, SANE_ACTION_SET_VALUE, &word, nullptr);
        // Only the first settable option named for the scan resolution is set.
        return;
    }
}

// Samples of one line into 8 bits a channel.
quint8 sample(const unsigned char* line, int index, int depth)
{
    if (depth == 16)
        return line[index * 2 + 1];  // little-endian on the machines this runs on: the high byte
    if (depth == 1)
        return (line[index / 8] >> (7 - index % 8)) & 1 ? 0 : 255;  // 1 is black in line art
    return line[index];
}

QImage imageOf(const QByteArray& data, const SANE_Parameters& p)
{
    const int width = p.pixels_per_line;
    // Height comes from the bytes received, not from p.lines, which SANE may give as -1. A
    // trailing partial line is dropped: 10000 bytes at 2480 per line give 4 rows.
    const int height = p.bytes_per_line > 0 ? int(data.size() / p.bytes_per_line) : 0;
    if (width <= 0 || height <= 0)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    // RGB frames interleave the channels, so pixel x starts at sample x*3. sample doubles the
    // index for 16-bit depth.
    const bool colour = p.format == SANE_FRAME_RGB;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const unsigned char*>(data.constData()) + qsizetype(y) * p.bytes_per_line;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (colour)
                out[x] = qRgb(sample(line, x * 3, p.depth), sample(line, x * 3 + 1, p.depth), sample(line, x * 3 + 2, p.depth));
            else {
                const quint8 g = sample(line, x, p.depth);
                out[x] = qRgb(g, g, g);
            }
        }
    }
    return image;
}

}  // namespace

// SANE starts with the first listing of the devices: nothing can be opened before it.
SaneScanner::SaneScanner() = default;

// Handles are closed before sane_exit, and sane_exit runs only when sane_init succeeded.
SaneScanner::~SaneScanner()
{
    closeAll();
    if (m_initialised)
        sane_exit();
}

void SaneScanner::closeAll()
{
    for (void* handle : std::as_const(m_open))
        sane_close(handle);
    m_open.clear();
}

QStringList SaneScanner::devices()
{
    // Listing again starts SANE afresh, so that a device plugged in or configured since is found.
    closeAll();
    // Clearing the names makes device numbers from an earlier listing invalid.
    m_names.clear();
    if (m_initialised)
        sane_exit();
    SANE_Int version = 0;
    m_initialised = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    QStringList shown;
    const SANE_Device** list = nullptr;
    // SANE_TRUE asks for local devices only.
    if (!m_initialised || sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list)
        return shown;
    for (const SANE_Device** d = list; *d; ++d) {
        // The name is copied because the list belongs to SANE and lasts only until the next
        // listing or sane_exit.
        m_names << QByteArray((*d)->name);
        shown << QStringLiteral("%1 %2 (%3)").arg(QString::fromUtf8((*d)->vendor), QString::fromUtf8((*d)->model),
                                                   QString::fromUtf8((*d)->name));
    }
    return shown;
}

void* SaneScanner::handleOf(int device, QString* error)
{
    // This also catches a device number used before any listing, when m_names is empty.
    if (device < 0 || device >= m_names.size()) {
        *error = QStringLiteral("Önce Tarayıcı veya KamerayıSeçiniz");
        return nullptr;
    }
    const QByteArray& name = m_names[device];
    // A device already opened reuses its handle; value gives null for a name not yet opened.
    if (void* open = m_open.value(name))
        return open;
    SANE_Handle handle = nullptr;
    if (const SANE_Status s = sane_open(name.constData(), &handle); s != SANE_STATUS_GOOD) {
        *error = saneError(name.constData(), s);
        return nullptr;
    }
    m_open.insert(name, handle);
    return handle;
}

ScanResult SaneScanner::scan(int device, int dpi)
{
    ScanResult result;
    SANE_Handle handle = handleOf(device, &result.error);
    if (!handle)
        return result;
    setResolution(handle, dpi);
    if (const SANE_Status s = sane_start(handle); s != SANE_STATUS_GOOD) {
        // A cancelled scan is not an error: the error is left empty and only cancelled is set.
        result.cancelled = s == SANE_STATUS_CANCELLED;
        result.error = result.cancelled ? QString() : saneError("sane_start", s);
        return result;
    }
    // Every return after a successful sane_start goes through this guard, the successful one
    // included. sane_cancel ends the scan so the device can be started again.
    const auto cancel = qScopeGuard([handle] { sane_cancel(handle); });
    SANE_Parameters p{};
    if (const SANE_Status s = sane_get_parameters(handle, &p); s != SANE_STATUS_GOOD) {
        result.error = saneError("sane_get_parameters", s);
        return result;
    }
    // Three-pass scanners that send the red, green and blue planes as separate frames are refused.
    if (p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB) {
        result.error = QStringLiteral("Bu tarayıcının renkleri ayrı geçişlerde veren tarama biçimi desteklenmiyor.");
        return result;
    }
    QByteArray data;
    std::vector<SANE_Byte> buffer(64 * 1024);
    for (;;) {
        SANE_Int length = 0;
        // Reads 64 KiB at a time until EOF; a good read of length 0 simply reads again.
        const SANE_Status s = sane_read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
        if (s == SANE_STATUS_EOF)
            break;
        if (s != SANE_STATUS_GOOD) {
            result.cancelled = s == SANE_STATUS_CANCELLED;
            result.error = result.cancelled ? QString() : saneError("sane_read", s);
            return result;
        }
        data.append(reinterpret_cast<const char*>(buffer.data()), length);
    }
    result.page = imageOf(data, p);
    // imageOf gives a null image when the device sent no full line or reported no width.
    if (result.page.isNull())
        result.error = QStringLiteral("Tarayıcı boş bir sayfa verdi.");
    return result;
}

QVector<ScanOption> SaneScanner::options(int device, QString* error)
{
    QVector<ScanOption> options;
    SANE_Handle handle = handleOf(device, error);
    if (!handle)
        return options;
    SANE_Int count = 0;
    // Option 0 again gives the option count.
    sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr);
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
        // Vector options are skipped, so option.index keeps the SANE index that setOption needs
        // and the list's own positions do not match it.
        if (!d || !singleValue(*d))
            continue;
        ScanOption option;
        option.index = i;
        option.name = QString::fromUtf8(d->name ? d->name : "");
        option.title = QString::fromUtf8(d->title ? d->title : "");
        option.description = QString::fromUtf8(d->desc ? d->desc : "");
        option.unit = unitText(d->unit);
        option.kind = kindOf(d->type);
        option.active = SANE_OPTION_IS_ACTIVE(d->cap);
        option.settable = SANE_OPTION_IS_SETTABLE(d->cap);
        // An inactive option, a button or a group carries an invalid QVariant.
        option.value = readValue(handle, i, *d);
        describeConstraint(*d, option);
        options << option;
    }
    return options;
}

QString SaneScanner::setOption(int device, const ScanOption& option, const QVariant& value)
{
    QString error;
    SANE_Handle handle = handleOf(device, &error);
    if (!handle)
        return error;
    // The descriptor is read again rather than taken from the ScanOption, since setting one option
    // can change another's capabilities.
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, option.index);
    if (!d || !SANE_OPTION_IS_SETTABLE(d->cap))
        return QStringLiteral("Bu ayar değiştirilemiyor: %1").arg(option.title);
    SANE_Status s = SANE_STATUS_GOOD;
    if (d->type == SANE_TYPE_STRING) {
        // The buffer holds d->size bytes, at least 1, and at most size-1 bytes are copied so the
        // zero end stays. With a size of 8, "Flatbed ADF" is cut to "Flatbed".
        std::vector<char> text(size_t(std::max<SANE_Int>(d->size, 1)), 0);
        const QByteArray utf8 = value.toString().toUtf8();
        std::memcpy(text.data(), utf8.constData(), std::min<size_t>(size_t(utf8.size()), text.size() - 1));
        s = sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, text.data(), nullptr);
    } else if (d->type == SANE_TYPE_BUTTON) {
        // A button is pressed by setting it with no value.
        s = sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, nullptr, nullptr);
    } else {
        // A fixed-point 0.5 becomes the word 32768, and a bool becomes SANE_TRUE or SANE_FALSE.
        SANE_Word word = d->type == SANE_TYPE_FIXED ? SANE_FIX(value.toDouble())
            : d->type == SANE_TYPE_BOOL             ? (value.toBool() ? SANE_TRUE : SANE_FALSE)
                                                    : SANE_Word(value.toInt());
        s = sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, &word, nullptr);
    }
    // An error is named after the option's SANE name.
    return s == SANE_STATUS_GOOD ? QString() : saneError(option.name.toUtf8().constData(), s);
}

namespace {
// Null means scanner() falls back to the SANE scanner.
Scanner* g_installedScanner = nullptr;
}  // namespace

Scanner& scanner()
{
    if (g_installedScanner)
        return *g_installedScanner;
    // Built on the first call and destroyed at program exit, when its destructor closes the
    // handles and calls sane_exit.
    static SaneScanner sane;
    return sane;
}

void installScanner(Scanner* replacement)
{
    // Only the pointer is stored and never deleted here, so the replacement must outlive its use;
    // nullptr brings back the SANE scanner.
    g_installedScanner = replacement;
}
