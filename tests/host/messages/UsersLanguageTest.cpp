// fetchbin in the user's language: its help, its usage errors and its settings errors in German and
// French, with option names, keys, values and file names left as they are typed.
#include <gtest/gtest.h>

#include <clocale>

#include "../TempFolder.h"
#include "../watch/WatchSupport.h"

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
    // French sets a non-breaking space before a colon and inside guillemets.
    const auto fr = [](std::string text) {
        for (const char* mark : {" :", "\u00ab ", " \u00bb"}) {
            const std::string plain = mark;
            std::string spaced = plain;
            spaced.replace(spaced.find(' '), 1, "\u00a0");
            for (size_t at; (at = text.find(plain)) != std::string::npos;)
                text.replace(at, plain.size(), spaced);
        }
        return text;
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, "Aufruf: fetchbin BEFEHL [Optionen] ...\n\n  fetchbin --version\n      Die Version des Programms anzeigen.\n",
         fr("Usage : fetchbin COMMANDE [options] ...\n\n  fetchbin --version\n      Afficher la version du programme.\n")},
        {{"run", "--help"}, 0, "Aufruf:\n  fetchbin run [Optionen] EINGABE...\n      ",
         fr("Usage :\n  fetchbin run [options] ENTRÉE...\n      ")},
        {{"help", "watch"}, 0, "\n\nRückgabewert: 0, wenn alles konvertiert wurde",
         fr("\n\nCode de sortie : 0 si tout a été converti")},
        {{"run", "--bogus", scan}, 2, "fetchbin: unbekannte Option „--bogus“ (siehe fetchbin help)\n",
         fr("fetchbin: option inconnue « --bogus » (voir fetchbin help)\n")},
        {{"run", "--jobs", "0", scan}, 2, "fetchbin: --jobs: „0“ ist keine ganze Zahl von 1 bis 256\n",
         fr("fetchbin: --jobs : « 0 » n’est pas un nombre entier de 1 à 256\n")},
        {{"run", "--set", "RESOLUTIONUNIT=pixels/mm", scan}, 2,
         "--set RESOLUTIONUNIT=pixels/mm: gültige Werte sind „pixels/inch“, „pixels/cm“\n",
         fr("--set RESOLUTIONUNIT=pixels/mm: les valeurs valides sont « pixels/inch », « pixels/cm »\n")},
        {{"run", "--paper", "B9", "--out", (t / "out").string(), scan}, 2,
         "--paper: der Server hat kein Papierformat „B9“ (gültig: A4, A3",
         fr("--paper : le serveur n’a pas de format de papier « B9 » (formats valides : A4, A3")},
        {{"watch", missing}, 2, "fetchbin: " + missing + ": Ordner nicht vorhanden\n",
         "fetchbin: " + missing + fr(" : dossier introuvable\n")},
        {{"init", (t / "bin").string()}, 2, (t / "bin").string() + " ist schon ein Fetchbin-Ordner (er hat eine Folder.cfg)\n",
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

}  // namespace
