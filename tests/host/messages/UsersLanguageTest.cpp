// fetchbin in the user's language: its help, its usage errors and its settings errors in German and
// French, with option names, keys, values and file names left as they are typed; and the imaging
// library's reasons and notes on its lines, with libtiff's own words left in English.
#include <gtest/gtest.h>

#include <clocale>
#include <tiffio.h>

#include "../TempFolder.h"
#include "../watch/WatchSupport.h"
#include "tests/csl/TiffFixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The language as a user chooses it (LANG) where the system has that locale; else through
// LANGUAGE, which gettext follows under any locale but C, so that the test runs on a system
// without it.
std::vector<std::string> LanguageEnvironment(const std::string& language, const std::string& locale)
{
    const std::string previous = std::setlocale(LC_MESSAGES, nullptr);
    const bool installed = std::setlocale(LC_MESSAGES, locale.c_str()) != nullptr;
    std::setlocale(LC_MESSAGES, previous.c_str());
    if (installed)
        return {"LANG=" + locale};
    return {"LANG=C.UTF-8", "LANGUAGE=" + language};
}

// French sets a non-breaking space before a colon and a semicolon and inside guillemets.
std::string French(std::string text)
{
    for (const std::string plain : {" :", " ;", "\u00ab ", " \u00bb"}) {
        std::string spaced = plain;
        spaced.replace(spaced.find(' '), 1, "\u00a0");
        for (size_t at; (at = text.find(plain)) != std::string::npos;)
            text.replace(at, plain.size(), spaced);
    }
    return text;
}

struct Case {
    std::vector<std::string> args;
    int status;
    std::string german;
    std::string french;
};

TEST(UsersLanguage, HelpAndErrorsInGermanAndFrench)
{
    TempFolder t;
    ASSERT_EQ(RunFetchbin({"init", (t / "bin").string()}).status, 0);
    const std::string scan = Sample("greyscale-lzw.tif").string();
    const std::string missing = (t / "nosuchdir").string();
    const std::vector<Case> cases = {
        {{"--help"}, 0,
         "Aufruf: fetchbin BEFEHL [Optionen] ...\n\n  fetchbin --version\n      Die Version des Programms anzeigen.\n",
         French("Usage : fetchbin COMMANDE [options] ...\n\n  fetchbin --version\n"
                "      Afficher la version du programme.\n")},
        {{"run", "--help"}, 0, "Aufruf:\n  fetchbin run [Optionen] EINGABE...\n      ",
         French("Usage :\n  fetchbin run [options] ENTRÉE...\n      ")},
        {{"help", "watch"}, 0, "\n\nRückgabewert: 0, wenn alles konvertiert wurde",
         French("\n\nCode de sortie : 0 si tout a été converti")},
        {{"run", "--bogus", scan}, 2, "fetchbin: unbekannte Option „--bogus“ (siehe fetchbin help)\n",
         French("fetchbin: option inconnue « --bogus » (voir fetchbin help)\n")},
        {{"run", "--jobs", "0", scan}, 2, "fetchbin: --jobs: „0“ ist keine ganze Zahl von 1 bis 256\n",
         French("fetchbin: --jobs : « 0 » n’est pas un nombre entier de 1 à 256\n")},
        {{"run", "--set", "RESOLUTIONUNIT=pixels/mm", scan}, 2,
         "--set RESOLUTIONUNIT=pixels/mm: gültige Werte sind „pixels/inch“, „pixels/cm“\n",
         French("--set RESOLUTIONUNIT=pixels/mm: les valeurs valides sont « pixels/inch », « pixels/cm »\n")},
        {{"run", "--paper", "B9", "--out", (t / "out").string(), scan}, 2,
         "--paper: der Server hat kein Papierformat „B9“ (gültig: A4, A3",
         French("--paper : le serveur n’a pas de format de papier « B9 » (formats valides : A4, A3")},
        {{"watch", missing}, 2, "fetchbin: " + missing + ": Ordner nicht vorhanden\n",
         "fetchbin: " + missing + French(" : dossier introuvable\n")},
        {{"init", (t / "bin").string()}, 2,
         (t / "bin").string() + " ist schon ein Fetchbin-Ordner (er hat eine Folder.cfg)\n",
         (t / "bin").string() + " est déjà un dossier fetchbin (il a un Folder.cfg)\n"},
    };
    for (const auto& [language, locale] : {std::pair{"de", "de_DE.UTF-8"}, std::pair{"fr", "fr_FR.UTF-8"}}) {
        const std::vector<std::string> env = LanguageEnvironment(language, locale);
        for (const Case& c : cases) {
            const Result r = RunFetchbin(c.args, env);
            const std::string& expected = std::string(language) == "de" ? c.german : c.french;
            EXPECT_EQ(r.status, c.status) << language << " " << c.args[0] << "\n" << r.err;
            EXPECT_NE((r.out + r.err).find(expected), std::string::npos)
                << language << " " << c.args[0] << " " << c.args[1] << ": " << r.out << r.err;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(t / "out"));
}

// The imaging library words why a file failed and which images it reduced in the user's language:
// the image list with its plural, the strip, the reason; libtiff's words in parentheses stay.
TEST(UsersLanguage, ImagingReasonsAndNotesInGermanAndFrench)
{
    TempFolder t;
    fs::create_directories(t / "in");
    // Two pages of 32-bit floating-point grey, which the imaging library reduces to 16 bits.
    csltest::FixtureSpec floats;
    floats.bits = 32;
    floats.sampleFormat = SAMPLEFORMAT_IEEEFP;
    floats.pages = 2;
    csltest::WriteFixture((t / "in/plot.tif").string(), floats);
    // The sample's twelfth LZW strip starts at byte 10146: codes of all ones are out of its table.
    std::string badStrip = ReadText(Sample("greyscale-lzw.tif"));
    badStrip.replace(10156, 190, std::string(190, '\xff'));
    WriteText(t / "in/bad-strip.tif", badStrip);
    const struct {
        const char* language;
        const char* locale;
        std::string note;
        std::string failure;
    } cases[] = {
        {"de", "de_DE.UTF-8", "(plot.tif, Bilder 1-2: 32-Bit-Gleitkomma-Abtastwerte auf 16 Bit reduziert)\n",
         ": bad-strip.tif, Bild 1: Streifen 12 ist beschädigt (Using code not yet in table)\n"},
        {"fr", "fr_FR.UTF-8",
         French("(plot.tif, images 1-2 : échantillons à virgule flottante de 32 bits réduits à 16 bits)\n"),
         French(" : bad-strip.tif, image 1 : bande 12 endommagée (Using code not yet in table)\n")},
    };
    for (const auto& c : cases) {
        const fs::path out = t / c.language;
        const Result r = RunFetchbin({"run", "--out", out.string(), (t / "in/plot.tif").string(),
                                      (t / "in/bad-strip.tif").string()},
                                     LanguageEnvironment(c.language, c.locale));
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.out.find(" -> " + (out / "plot.pdf").string() + " " + c.note), std::string::npos)
            << c.language << ": " << r.out;
        EXPECT_NE(r.out.find((t / "in/bad-strip.tif").string() + c.failure), std::string::npos)
            << c.language << ": " << r.out;
    }
}

// A watch says in the user's language what it did with a dropped folder, and the text file beside
// it in Done lists what was skipped in that language too.
TEST(UsersLanguage, AWatchReportsInGermanAndFrench)
{
    for (const auto& [language, locale] : {std::pair{"de", "de_DE.UTF-8"}, std::pair{"fr", "fr_FR.UTF-8"}}) {
        TempFolder t;
        const fs::path bin = t / "bin";
        ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
        CopySample(Sample("greyscale-lzw.tif"), t / "Batch/a.tif");
        WriteText(t / "Batch/readme.txt", "scanned on Monday");
        auto watch = StartWatch(bin, LanguageEnvironment(language, locale));
        const bool german = std::string(language) == "de";
        ASSERT_TRUE(watch->WaitForOutput(german ? "überwache " : "surveillance de ", 10s)) << watch->Err();
        Drop(t / "Batch", bin / "Batch");
        const std::string done = (bin / "Done/Batch").string(), notes = (bin / "Done/Batch.txt").string();
        EXPECT_TRUE(watch->WaitForOutput(
            german ? "Batch erledigt, verschoben nach " + done + "; Übersprungenes steht in " + notes
                   : French("Batch terminé, déplacé vers " + done + " ; ce qui a été ignoré est listé dans ") + notes,
            60s))
            << watch->Err();
        watch->Signal(SIGTERM);
        EXPECT_EQ(watch->Wait(), 0);
        EXPECT_NE(ReadText(notes).find(german ? "übersprungen Batch/readme.txt: keine .tif- oder .tiff-Datei\n"
                                              : French("ignoré Batch/readme.txt : pas un fichier .tif ou .tiff\n")),
                  std::string::npos)
            << ReadText(notes);
    }
}

}  // namespace
