// fetchbin in the user's language: its help, its usage errors and its settings errors in German and
// French, with option names, keys, values and file names left as they are typed.
#include <gtest/gtest.h>

#include <clocale>

#include "../TempFolder.h"
#include "../watch/WatchSupport.h"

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
