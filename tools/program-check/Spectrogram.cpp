/*
 * Paints a signal's spectrum over time and stores it as a PNG. Overlapping frames each become one
 * pixel column, and each row takes the strongest bin in its slice of the logarithmic axis. The
 * picture is finished in memory before the file is opened, and a failure to open, encode or close
 * it comes back as false with problem set.
 */
#include "tools/program-check/Spectrogram.h"

#include <png.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/program-check/Fft.h"
#include "tools/program-check/SignalFigures.h"

namespace {

constexpr std::size_t kFrame = 2048;
constexpr std::size_t kHop = 512;
constexpr int kHeight = 256;
constexpr double kLowHz = 30.0;
constexpr double kHighHz = 20000.0;
constexpr double kFloorDb = -100.0;

struct Rgb {
    unsigned char r, g, b;
};

// Black, blue, red, yellow, white over 0..1.
Rgb heatColour(double x) {
    constexpr double stops[5][3] = {
        {0, 0, 0}, {20, 30, 160}, {210, 30, 40}, {250, 220, 40}, {255, 255, 255}};
    x = std::clamp(x, 0.0, 1.0) * 4.0;
    // Capping i at 3 keeps stops[i + 1] inside the table: x = 1 gives i = 3 and f = 1, which is
    // white.
    const int i = std::min(3, static_cast<int>(x));
    const double f = x - i;
    auto mix = [&](int c) {
        return static_cast<unsigned char>(
            std::lround(stops[i][c] + f * (stops[i + 1][c] - stops[i][c])));
    };
    return {mix(0), mix(1), mix(2)};
}

// Writes 8-bit RGB rows; kept apart so that nothing here changes after the
// error jump point is set.
bool encodePng(FILE* file, const unsigned char* pixels, png_uint_32 width, png_uint_32 height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // On an error libpng jumps back to this line with a nonzero value, so the cleanup serves both
    // that case and a failed info struct.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (png_uint_32 row = 0; row < height; ++row) {
        png_write_row(png, pixels + static_cast<std::size_t>(row) * width * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeSpectrogramPng(const std::vector<float>& signal, double rate, const std::string& path,
                         std::string& problem) {
    // Only whole frames get a column, so one second at 44.1 kHz gives 83; a signal shorter than
    // one frame still gets one column, filled up with zeros.
    const std::size_t columns = signal.size() > kFrame ? (signal.size() - kFrame) / kHop + 1 : 1;
    std::vector<unsigned char> pixels(columns * kHeight * 3, 0);
    // A sine of peak 1 gives a Hann-windowed bin of N / 4: it reads as 0 dB.
    const double scale = 16.0 / (double(kFrame) * double(kFrame));
    for (std::size_t column = 0; column < columns; ++column) {
        const std::vector<double> power = hannPowerSpectrum(signal, column * kHop, kFrame);
        for (int row = 0; row < kHeight; ++row) {
            const double lowHz = kLowHz * std::pow(kHighHz / kLowHz, row / double(kHeight));
            const double highHz = kLowHz * std::pow(kHighHz / kLowHz, (row + 1) / double(kHeight));
            auto first = static_cast<std::size_t>(lowHz * kFrame / rate);
            auto last = static_cast<std::size_t>(highHz * kFrame / rate);
            // Rows above half the sample rate repeat the top bin instead of reading past the
            // spectrum. At the low end a row may be narrower than a bin, so neighbouring rows can
            // show the same one.
            first = std::min(first, power.size() - 1);
            last = std::clamp(last, first, power.size() - 1);
            double strongest = 0.0;
            for (std::size_t k = first; k <= last; ++k) strongest = std::max(strongest, power[k]);
            const double db = powerToDb(strongest * scale);
            const Rgb colour = heatColour((db - kFloorDb) / -kFloorDb);
            // Row 0 is the lowest frequency, while PNG rows run from the top down, so the rows are
            // flipped.
            unsigned char* pixel = &pixels[((kHeight - 1 - row) * columns + column) * 3];
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
        }
    }

    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        problem = "cannot write " + path;
        return false;
    }
    const bool encoded = encodePng(file, pixels.data(), static_cast<png_uint_32>(columns), kHeight);
    if (!encoded) {
        std::fclose(file);
        problem = "cannot encode " + path;
        return false;
    }
    // Buffered data may be written only now, so a full disk can first show up here.
    if (std::fclose(file) != 0) {
        problem = "cannot write " + path;
        return false;
    }
    return true;
}
