/*
 * Runs the external judging tools through the shell and reads back what they produce. RunCommand
 * captures a command's combined output and exit status, and Quote makes a path a single shell
 * word. Each render function writes a temporary raster beside its input, parses it with ReadRaster
 * and deletes it. QpdfCheckClean and PdfPageSizes read the text that qpdf and pdfinfo print. A
 * failing renderer or an unreadable raster throws std::runtime_error carrying the tool's output.
 */
#include "tests/csl/ExternalTools.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace csltest {

CommandResult RunCommand(const std::string& command)
{
    CommandResult result;
    // Appending 2>&1 sends standard error into the same pipe, so output holds both streams.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    // If popen fails, status stays -1 and output stays empty.
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A command ended by a signal reports -1 rather than an exit code.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    // Each single quote closes the quoted run, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Raster ReadRaster(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    in >> magic;
    Raster raster;
    int maxval = 0;
    if (magic == "P7") {
        std::string key;
        // PAM header keys may come in any order up to ENDHDR; for any other key, such as TUPLTYPE,
        // the rest of its line is skipped.
        while (in >> key && key != "ENDHDR") {
            if (key == "WIDTH") in >> raster.width;
            else if (key == "HEIGHT") in >> raster.height;
            else if (key == "DEPTH") in >> raster.channels;
            else if (key == "MAXVAL") in >> maxval;
            else std::getline(in, key);
        }
    } else if (magic == "P5" || magic == "P6") {
        // Ghostscript puts a comment line after the magic number.
        in >> std::ws;
        while (in.peek() == '#') {
            std::string comment;
            std::getline(in, comment);
            in >> std::ws;
        }
        in >> raster.width >> raster.height >> maxval;
        // P5 is one grey channel, P6 three RGB channels.
        raster.channels = magic == "P5" ? 1 : 3;
    } else {
        throw std::runtime_error("not a PNM/PAM raster: " + path);
    }
    // Consumes the single whitespace byte that ends the header, so the read below starts at the
    // first pixel byte.
    in.get();
    // Only 8-bit samples are accepted; a 16-bit raster throws.
    if (maxval != 255) throw std::runtime_error("unexpected raster depth in " + path);
    raster.pixels.resize(size_t(raster.width) * raster.height * raster.channels);
    in.read(reinterpret_cast<char*>(raster.pixels.data()), std::streamsize(raster.pixels.size()));
    // A file holding fewer than width x height x channels pixel bytes throws.
    if (!in) throw std::runtime_error("short raster: " + path);
    return raster;
}

Raster RenderPdfPage(const std::string& pdf, int page, double dpi, const std::string& colour, bool antiAlias)
{
    const std::string out = pdf + ".page.pam";
    std::ostringstream command;
    // -A 0 turns anti-aliasing off; 8 turns it fully on.
    command << "mutool draw -q -A " << (antiAlias ? 8 : 0) << " -r " << dpi << " -c " << colour << " -o " << Quote(out) << " " << Quote(pdf) << " "
            << page;
    CommandResult result = RunCommand(command.str());
    if (result.status != 0) throw std::runtime_error("mutool draw failed: " + result.output);
    Raster raster = ReadRaster(out);
    // The temporary raster is removed only on success; a parse error thrown above leaves it in
    // place.
    std::remove(out.c_str());
    return raster;
}

Raster RenderWithGhostscript(const std::string& file, int page, double dpi, std::string* messages, bool antiAlias)
{
    // GraphicsAlphaBits and TextAlphaBits of 1 disable anti-aliasing; 4 enables it.
    const int alphaBits = antiAlias ? 4 : 1;
    const std::string out = file + ".gs.ppm";
    std::ostringstream command;
    command << "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -dFirstPage=" << page << " -dLastPage=" << page
            << " -r" << dpi << " -dGraphicsAlphaBits=" << alphaBits << " -dTextAlphaBits=" << alphaBits << " -sOutputFile=" << Quote(out) << " "
            << Quote(file);
    CommandResult result = RunCommand(command.str());
    // Messages are handed back before the status check, so a caller's string holds gs's output
    // even when this throws.
    if (messages) *messages = result.output;
    if (result.status != 0) throw std::runtime_error("gs failed: " + result.output);
    Raster raster = ReadRaster(out);
    std::remove(out.c_str());
    return raster;
}

Raster RenderWithPoppler(const std::string& pdf, int page, double dpi)
{
    const std::string out = pdf + ".poppler";
    std::ostringstream command;
    command << "pdftoppm -r " << dpi << " -f " << page << " -l " << page << " -singlefile " << Quote(pdf) << " " << Quote(out);
    CommandResult result = RunCommand(command.str());
    if (result.status != 0) throw std::runtime_error("pdftoppm failed: " + result.output);
    // With -singlefile, pdftoppm adds the .ppm suffix to the output root itself.
    Raster raster = ReadRaster(out + ".ppm");
    std::remove((out + ".ppm").c_str());
    return raster;
}

bool QpdfCheckClean(const std::string& pdf, std::string* report)
{
    CommandResult result = RunCommand("qpdf --check " + Quote(pdf));
    if (report) *report = result.output;
    // Clean needs all three: exit status 0, no WARNING in the output and qpdf's success line
    // present.
    return result.status == 0 && result.output.find("WARNING") == std::string::npos &&
           result.output.find("No syntax or stream encoding errors found") != std::string::npos;
}

std::vector<PageSize> PdfPageSizes(const std::string& pdf)
{
    // A last page of 100000 makes pdfinfo list the size of every page of any realistic file.
    CommandResult result = RunCommand("pdfinfo -f 1 -l 100000 " + Quote(pdf));
    std::vector<PageSize> sizes;
    // Compiled once; each match yields one page's width and height in points, in page order.
    static const std::regex line(R"(Page\s+\d+ size:\s+([0-9.]+) x ([0-9.]+) pts)");
    for (auto it = std::sregex_iterator(result.output.begin(), result.output.end(), line); it != std::sregex_iterator(); ++it)
        sizes.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    return sizes;
}

}  // namespace csltest
