/*
 * Builds the Debian packages with make deb in a scratch folder and checks them with the system's
 * own tools: lintian for complaints, dpkg-deb for dependencies and contents, readelf for
 * stripping. Each step needs the one before it, so a failed build, a missing package or a failed
 * unpacking ends the test at once, while the other checks report and go on. Shell yields exit
 * codes and Output yields text, through one file that each call overwrites.
 */
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/files.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

// Gives -1 for a command ended by a signal, which equals no exit code.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a command printed on its standard output.
std::string Output(const std::string& command) {
  // Standard error is merged in, so a tool's own error message shows up in the text that is
  // compared.
  Shell(command + " >output.txt 2>&1");
  return FileContent("output.txt");
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines of a lintian report that are errors or warnings.
std::string Complaints(const std::string& report) {
  std::istringstream lines(report);
  std::string complaints;
  for (std::string line; std::getline(lines, line);) {
    // Just the marks at the start of a line count; notes of other kinds are dropped.
    if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) complaints += line + "\n";
  }
  return complaints;
}

// make deb as a packager runs it, then the package unpacked into a scratch
// root as dpkg would install it.
TEST(MakeDeb, BuildsAStrippedLintianCleanPackageThatRunsFromItsRoot) {
  TempDrive drive;
  const std::string out = drive.root + "/deb";
  // The variables are removed so that a make running this test doesn't pass its flags and job
  // settings on to this one.
  ASSERT_EQ(Shell("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C \"" + std::string(KALDER_SOURCE_DIR) +
                  "\" deb DEB_DIR=\"" + out + "\" >deb.log 2>&1"),
            0)
      << FileContent("deb.log");
  // The package's version, from debian/changelog, is the one of project().
  const std::string version = std::string("_") + KALDER_VERSION + "_";
  // The line break must go, because the name becomes part of a file name: with amd64, the package
  // ends in _amd64.deb.
  const std::string arch = Output("dpkg --print-architecture | tr -d '\\n'");
  const std::string deb = out + "/kalder" + version + arch + ".deb";
  const std::string dbgsym = out + "/kalder-dbgsym" + version + arch + ".deb";
  ASSERT_TRUE(fs::exists(deb)) << Output("ls " + out);
  ASSERT_TRUE(fs::exists(dbgsym)) << "the debug symbols in a package of their own";

  EXPECT_EQ(Complaints(Output("lintian " + deb + " " + dbgsym)), "");

  // The libraries the binaries link, found from the binaries.
  const std::string depends = Output("dpkg-deb --field " + deb + " Depends");
  for (const char* library : {"libsdl2-2.0-0", "libpng16-16", "libstdc++6", "libc6"}) {
    EXPECT_TRUE(Contains(depends, library)) << library << " in " << depends;
  }

  const std::string contents = Output("dpkg-deb --contents " + deb);
  for (const char* path : {"./usr/bin/kalder", "./usr/bin/coltool", "./usr/share/man/man1/kalder.1.gz",
                           "./usr/share/man/man1/coltool.1.gz", "./usr/share/applications/kalder.desktop",
                           "./usr/share/mime/packages/kalder.xml", "./usr/share/thumbnailers/kalder.thumbnailer",
                           "./usr/share/metainfo/org.example.kalder.metainfo.xml",
                           "./usr/share/icons/hicolor/256x256/apps/kalder.png", "./usr/share/doc/kalder/copyright"}) {
    // The listing ends each line with the path, so the line break makes the match exact at its
    // end: a longer name that merely begins with the path doesn't count.
    EXPECT_TRUE(Contains(contents, std::string(path) + "\n")) << path;
  }
  EXPECT_TRUE(Contains(Output("dpkg-deb --contents " + dbgsym), "./usr/lib/debug/.build-id/"));

  const std::string root = drive.root + "/root";
  // This unpacks the files without installing the package, so the system's package database is
  // left alone.
  ASSERT_EQ(Shell("dpkg -x " + deb + " " + root), 0);
  for (const char* program : {"kalder", "coltool"}) {
    const std::string path = root + "/usr/bin/" + program;
    EXPECT_FALSE(Contains(Output("readelf --section-headers " + path), ".debug_info")) << program << " is stripped";
    EXPECT_EQ(Output(path + " --version"), std::string(program) + " " + KALDER_VERSION + "\n");
  }
}

}  // namespace
