/*
 * Tests the file layer, each test in its own scratch directory. Line sources over files, strings
 * and borrowed streams are checked for their line ends, the byte-order mark, line counts,
 * look-ahead and rewind. The text and binary writers are checked for replacing, appending,
 * refusing an existing name and reporting failed writes at close, and the binary reader for its
 * framing. Forgiving path lookup, folder and same-file tests, and input kept across passes
 * complete it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "file_identity.h"
#include "kept_input.h"
#include "recordio.h"
#include "scratch_dir.h"

namespace {

using FileLines = testkit::ScratchTest;
using TextWriterTest = testkit::ScratchTest;
using BinaryRecords = testkit::ScratchTest;
using ResolvePath = testkit::ScratchTest;

// open_file strips one CR before each LF and does not end a line at a lone CR, so "third\r\r\n"
// keeps one CR. rewind sets the count back to 0, and a missing file gives nullptr.
TEST_F(FileLines, StripOneCarriageReturnCountAndRewind) {
  dir.write("in.txt", "first\r\n\r\nthird\r\r\nlast");
  auto src = rio::LineSource::open_file(Path("in.txt"));
  ASSERT_NE(src, nullptr);
  std::string line;
  const char* expected[] = {"first", "", "third\r", "last"};
  for (const char* e : expected) {
    ASSERT_EQ(src->read_line(line), rio::Status::Ok);
    EXPECT_EQ(line, e);
  }
  EXPECT_EQ(src->line_number(), 4);
  EXPECT_EQ(src->read_line(line), rio::Status::End);
  ASSERT_TRUE(src->rewind());
  EXPECT_EQ(src->line_number(), 0);
  ASSERT_EQ(src->read_line(line), rio::Status::Ok);
  EXPECT_EQ(line, "first");
  EXPECT_EQ(rio::LineSource::open_file(Path("missing.txt")), nullptr);
}

// A text typed by a user ends its lines at LF, CR or CRLF, mixed as they come; the lines so
// split are counted, a free-form read runs over them, and a rewind starts again.
TEST_F(FileLines, TextFilesEndLinesAtAnyLineEnd) {
  dir.write("in.txt", "first\rsecond\r\n\rfourth\n1 2\r3\rlast\r");
  auto src = rio::LineSource::open_text_file(Path("in.txt"));
  ASSERT_NE(src, nullptr);
  std::string line;
  for (const char* e : {"first", "second", "", "fourth"}) {
    ASSERT_EQ(src->read_line(line), rio::Status::Ok);
    EXPECT_EQ(line, e);
  }
  EXPECT_EQ(src->line_number(), 4);
  rio::ListReader reader(*src);
  int a = 0, b = 0, c = 0;
  // "1 2\r3\r" makes lines five and six; the reader moves on to line six for c, so the count goes
  // from 4 to 6, and reading "last" makes it 7.
  ASSERT_EQ(reader.read(a, b, c), rio::Status::Ok);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(src->line_number(), 6);
  ASSERT_EQ(src->read_line(line), rio::Status::Ok);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(src->read_line(line), rio::Status::End);
  EXPECT_EQ(src->line_number(), 7);
  ASSERT_TRUE(src->rewind());
  ASSERT_EQ(src->read_line(line), rio::Status::Ok);
  EXPECT_EQ(line, "first");
  EXPECT_EQ(src->line_number(), 1);
  EXPECT_EQ(rio::LineSource::open_text_file(Path("missing.txt")), nullptr);

  // any_line_ends wraps another source, so a string source gains the same splitting: "a\rb\n"
  // gives a, then b.
  auto inner = rio::LineSource::from_string("a\rb\n");
  auto split = rio::LineSource::any_line_ends(*inner);
  ASSERT_EQ(split->read_line(line), rio::Status::Ok);
  EXPECT_EQ(line, "a");
  ASSERT_EQ(split->read_line(line), rio::Status::Ok);
  EXPECT_EQ(line, "b");
  EXPECT_EQ(split->read_line(line), rio::Status::End);
}

// Notepad's "UTF-8" starts a text with a byte-order mark: every source drops it from the
// first line, again after a rewind, and leaves one met later in the text alone.
TEST_F(FileLines, AByteOrderMarkStartsNoLine) {
  const std::string text = "\xEF\xBB\xBF" "1 2 3\r\n\xEF\xBB\xBFsecond\n";
  dir.write("bom.txt", text);
  std::FILE* borrowed = std::fopen(Path("bom.txt").c_str(), "rb");
  ASSERT_NE(borrowed, nullptr);
  // The same bytes come through a named file, a string, and a stream the test opened and closes
  // itself.
  std::unique_ptr<rio::LineSource> sources[] = {rio::LineSource::open_file(Path("bom.txt")),
                                                rio::LineSource::from_string(text),
                                                rio::LineSource::from_file(borrowed, "bom.txt")};
  for (auto& src : sources) {
    SCOPED_TRACE(src->name());
    for (int pass = 0; pass < 2; ++pass) {
      std::string line;
      ASSERT_EQ(src->read_line(line), rio::Status::Ok);
      EXPECT_EQ(line, "1 2 3");
      ASSERT_EQ(src->read_line(line), rio::Status::Ok);
      EXPECT_EQ(line, "\xEF\xBB\xBFsecond");
      ASSERT_TRUE(src->rewind());
    }
    // The sum is 6 only if the first token read as 1, with the mark gone after the last rewind.
    rio::ListReader reader(*src);
    int a = 0, b = 0, c = 0;
    ASSERT_EQ(reader.read(a, b, c), rio::Status::Ok);
    EXPECT_EQ(a + b + c, 6);
  }
  std::fclose(borrowed);
}

TEST_F(FileLines, LongLinesAndBorrowedStreams) {
  // A line of 100000 bytes must come back whole however many reads it takes.
  const std::string long_line(100000, 'x');
  dir.write("long.txt", long_line + "\nshort\n");
  std::FILE* f = std::fopen(Path("long.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  {
    auto src = rio::LineSource::from_file(f, "long.txt");
    std::string line;
    ASSERT_EQ(src->read_line(line), rio::Status::Ok);
    EXPECT_EQ(line, long_line);
    ASSERT_TRUE(src->rewind());
    ASSERT_EQ(src->read_line(line), rio::Status::Ok);
    ASSERT_EQ(src->read_line(line), rio::Status::Ok);
    EXPECT_EQ(line, "short");
  }
  EXPECT_EQ(std::fclose(f), 0);  // still open: the source did not own it
}

// Lines looked at ahead are still read after, in order and counted; a file and a string
// are looked into to their end.
TEST_F(FileLines, PeekedLinesAreReadAfter) {
  // peek_line(n) looks n lines past the next unread one without taking it: 2 is "three", 0 is
  // "one", and 3 is past the end. After one read, 0 is "two". line_number counts reads only.
  dir.write("in.txt", "\xEF\xBB\xBFone\r\ntwo\nthree");
  std::vector<std::unique_ptr<rio::LineSource>> sources;
  sources.push_back(rio::LineSource::open_file(Path("in.txt")));
  sources.push_back(rio::LineSource::from_string("\xEF\xBB\xBFone\r\ntwo\nthree"));
  for (const auto& src : sources) {
    ASSERT_NE(src, nullptr);
    std::string line;
    ASSERT_TRUE(src->peek_line(2, line));
    EXPECT_EQ(line, "three");
    ASSERT_TRUE(src->peek_line(0, line));
    EXPECT_EQ(line, "one");
    EXPECT_FALSE(src->peek_line(3, line));
    ASSERT_EQ(src->read_line(line), rio::Status::Ok);
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(src->peek_line(0, line));
    EXPECT_EQ(line, "two");
    for (const char* e : {"two", "three"}) {
      ASSERT_EQ(src->read_line(line), rio::Status::Ok);
      EXPECT_EQ(line, e);
    }
    EXPECT_EQ(src->line_number(), 3);
    EXPECT_EQ(src->read_line(line), rio::Status::End);
    ASSERT_TRUE(src->rewind());
    ASSERT_EQ(src->read_line(line), rio::Status::Ok);
    EXPECT_EQ(line, "one");
  }
}

// A pipe gives only the lines its writer has written: looking ahead never waits for more,
// and a line whose end has not arrived is read whole once it has.
TEST_F(FileLines, APipeIsPeekedAsFarAsWritten) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The source borrows the read end; bytes arrive only when put writes them through the end the
  // test keeps.
  std::FILE* f = ::fdopen(fds[0], "rb");
  ASSERT_NE(f, nullptr);
  const auto put = [&](const std::string& text) {
    ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  };
  auto src = rio::LineSource::from_file(f, "pipe");
  std::string line;
  EXPECT_FALSE(src->peek_line(0, line));   // nothing written yet: no wait
  put("a\nb\npar");
  ASSERT_EQ(src->read_line(line), rio::Status::Ok);   // the stream now holds all of it
  EXPECT_EQ(line, "a");
  ASSERT_TRUE(src->peek_line(0, line));
  EXPECT_EQ(line, "b");
  EXPECT_FALSE(src->peek_line(1, line));   // "par" has no end yet
  put("tial\nc\n");
  ASSERT_TRUE(src->peek_line(2, line));
  EXPECT_EQ(line, "c");
  put("last");
  ::close(fds[1]);
  // With the write end closed, "last" ends at the end of input and counts as a line.
  ASSERT_TRUE(src->peek_line(3, line));
  EXPECT_EQ(line, "last");
  for (const char* e : {"b", "partial", "c", "last"}) {
    ASSERT_EQ(src->read_line(line), rio::Status::Ok);
    EXPECT_EQ(line, e);
  }
  // Five lines are read in all: a, b, partial, c and last.
  EXPECT_EQ(src->line_number(), 5);
  EXPECT_EQ(src->read_line(line), rio::Status::End);
  std::fclose(f);
}

// open truncates unless given true, which appends. The FreeRecord of A and 1 is " A 1". line adds
// the newline that write does not, so "raw" and an empty line make "raw\n". A missing folder makes
// open fail.
TEST_F(TextWriterTest, WritesRecordsReplacesAndAppends) {
  dir.write("out.txt", "old contents that must go\n");
  rio::TextWriter w;
  ASSERT_TRUE(w.open(Path("out.txt")));
  w.line(rio::FreeRecord().text("A").i(1).str());
  w.write("raw");
  w.line("");
  ASSERT_TRUE(w.close());
  EXPECT_FALSE(w.is_open());
  EXPECT_EQ(testkit::ReadFile(Path("out.txt")), " A 1\nraw\n");
  ASSERT_TRUE(w.open(Path("out.txt"), true));
  w.line("more");
  ASSERT_TRUE(w.close());
  EXPECT_EQ(testkit::ReadFile(Path("out.txt")), " A 1\nraw\nmore\n");
  EXPECT_FALSE(w.open(Path("no/such/dir/out.txt")));
}

// create_new refuses a name that exists and leaves its contents, including a file it made itself
// on an earlier call.
TEST_F(TextWriterTest, CreateNewRefusesAnExistingFile) {
  dir.write("kept.txt", "user data\n");
  rio::TextWriter w;
  EXPECT_FALSE(w.create_new(Path("kept.txt")));
  EXPECT_FALSE(w.is_open());
  EXPECT_EQ(testkit::ReadFile(Path("kept.txt")), "user data\n");
  ASSERT_TRUE(w.create_new(Path("fresh.txt")));
  w.line("new");
  ASSERT_TRUE(w.close());
  EXPECT_EQ(testkit::ReadFile(Path("fresh.txt")), "new\n");
  EXPECT_FALSE(w.create_new(Path("fresh.txt")));
}

// A line sent to a writer never opened is lost, and close reports that once; the second close
// returns true. /dev/full fails every write, so both writers' close must return false.
TEST_F(TextWriterTest, CloseReportsAFailedWrite) {
  rio::TextWriter unopened;
  unopened.line("nowhere to go");
  EXPECT_FALSE(unopened.close());
  EXPECT_TRUE(unopened.close());  // the failure is reported once

  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  rio::TextWriter w;
  ASSERT_TRUE(w.open("/dev/full"));
  w.line("this cannot be stored");
  EXPECT_FALSE(w.close());
  rio::BinaryRecordWriter b;
  ASSERT_TRUE(b.open("/dev/full"));
  b.record(std::vector<std::uint8_t>(10, 1));
  EXPECT_FALSE(b.close());
}

// Each record is framed by its length as a 4-byte little-endian marker before and after it. The
// payload is 4+8+4+2 = 18 bytes, so it takes 4+18+4, and the empty record takes 8. The first bytes
// are 18 (0x12) and then -2 in two's complement. Reading 4 bytes at 16 of 18 throws.
TEST_F(BinaryRecords, RoundTripWithLittleEndianMarkers) {
  std::vector<std::uint8_t> a;
  rio::put_i32le(a, -2);
  rio::put_f64le(a, 0.1);
  rio::put_f32le(a, 1.5f);
  rio::put_i16le(a, -300);
  {
    rio::BinaryRecordWriter w;
    ASSERT_TRUE(w.open(Path("r.bin")));
    w.record(a);
    w.record({});
    ASSERT_TRUE(w.close());
  }
  const std::string bytes = testkit::ReadFile(Path("r.bin"));
  ASSERT_EQ(bytes.size(), 4 + 18 + 4 + 8u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x12\0\0\0\xfe\xff\xff\xff", 8));

  rio::BinaryRecordReader r;
  ASSERT_TRUE(r.open(Path("r.bin")));
  std::vector<std::uint8_t> b;
  ASSERT_EQ(r.next(b), rio::Status::Ok);
  EXPECT_EQ(rio::get_i32le(b, 0), -2);
  EXPECT_EQ(rio::get_f64le(b, 4), 0.1);
  EXPECT_EQ(rio::get_f32le(b, 12), 1.5f);
  EXPECT_EQ(rio::get_i16le(b, 16), -300);
  EXPECT_THROW(rio::get_i32le(b, 16), std::out_of_range);
  ASSERT_EQ(r.next(b), rio::Status::Ok);
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(r.record_number(), 2);
  EXPECT_EQ(r.next(b), rio::Status::End);
}

// Each case follows one good two-byte record, so the first next succeeds; the damage after it must
// give Error, not End.
TEST_F(BinaryRecords, CorruptOrShortRecordsAreErrors) {
  const std::string good("\x02\0\0\0ab\x02\0\0\0", 10);
  const std::string cases[] = {
      std::string("\x02\0\0\0ab\x03\0\0\0", 10),  // markers disagree
      std::string("\x02\0\0\0ab\x02\0", 8),       // trailing marker cut
      std::string("\x09\0\0\0ab\x02\0\0\0", 10),  // length past the end of the file
      std::string("\xff\xff\xff\xff", 4),         // impossible length
      std::string("\x02\0", 2),                   // leading marker cut
  };
  for (const auto& bytes : cases) {
    dir.write("bad.bin", good + bytes);
    rio::BinaryRecordReader r;
    ASSERT_TRUE(r.open(Path("bad.bin")));
    std::vector<std::uint8_t> rec;
    ASSERT_EQ(r.next(rec), rio::Status::Ok);
    EXPECT_EQ(r.next(rec), rio::Status::Error) << bytes.size();
  }
}

// A name that exists comes back as given. Otherwise backslashes count as separators and each part
// is matched without case, and a single match is returned. A miss, or two matches, leaves the name
// as given; file_exists does not forgive case.
TEST_F(ResolvePath, ForgivesSeparatorsAndCaseWhenUnambiguous) {
  std::filesystem::create_directories(dir.path() / "sub");
  dir.write("sub/file.txt", "x");
  dir.write("Exact.TXT", "x");
  const std::string base = dir.path().string() + "/";
  EXPECT_EQ(rio::resolve_path(base + "Exact.TXT"), base + "Exact.TXT");
  EXPECT_EQ(rio::resolve_path(base + "Sub\\FILE.TXT"), base + "sub/file.txt");
  EXPECT_EQ(rio::resolve_path(base + "SUB/File.txt"), base + "sub/file.txt");
  EXPECT_EQ(rio::resolve_path(base + "sub\\missing.txt"), base + "sub\\missing.txt");
  EXPECT_TRUE(rio::file_exists(base + "sub/file.txt"));
  EXPECT_FALSE(rio::file_exists(base + "sub/FILE.txt"));

  dir.write("Two.dat", "x");
  dir.write("two.DAT", "y");
  EXPECT_EQ(rio::resolve_path(base + "TWO.dat"), base + "TWO.dat");  // two matches: as given
}

// A folder is found as any name is (separators and case forgiven), and through a link; a
// file, a link to one, a dangling link and a missing name are not folders.
TEST_F(ResolvePath, IsFolderOnlyForFolders) {
  namespace fs = std::filesystem;
  fs::create_directories(dir.path() / "Runs" / "old.rst2");
  dir.write("Runs/new.rst2", "x");
  // A link's target is taken from the link's own folder, so "linked" leads to dir/Runs.
  fs::create_directory_symlink("Runs", Path("linked"));
  fs::create_symlink("Runs/new.rst2", Path("file-link"));
  fs::create_symlink("gone", Path("dangling"));
  const std::string base = dir.path().string() + "/";
  for (const std::string name : {"Runs", "Runs/", "runs\\OLD.rst2", "linked", "linked/old.rst2"})
    EXPECT_TRUE(rio::is_folder(base + name)) << name;
  for (const std::string name : {"Runs/new.rst2", "file-link", "dangling", "missing", "runs\\missing"})
    EXPECT_FALSE(rio::is_folder(base + name)) << name;
  EXPECT_FALSE(rio::is_folder(""));
}

// One file under two names: by identity where it exists, else by where it would be made,
// a dangling link standing for the file its links end in.
TEST_F(ResolvePath, SameFileThroughLinksSpellingsAndDanglingLinks) {
  namespace fs = std::filesystem;
  fs::create_directories(dir.path() / "sub");
  dir.write("real.txt", "x");
  dir.write("other.txt", "x");
  fs::create_hard_link(Path("real.txt"), Path("hard.txt"));
  fs::create_symlink("real.txt", Path("soft.txt"));
  // ahead.txt leads to dir/later.txt, which does not exist, and chain.txt reaches it in two hops;
  // dangling.txt stands for missing.txt, also absent.
  fs::create_symlink("../later.txt", Path("sub/ahead.txt"));   // relative to its own folder
  fs::create_symlink("sub/ahead.txt", Path("chain.txt"));
  fs::create_symlink("missing.txt", Path("dangling.txt"));
  const std::string base = dir.path().string() + "/";
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {base + "real.txt", base + "hard.txt", true},
      {base + "real.txt", base + "soft.txt", true},
      {base + "real.txt", base + "sub/../real.txt", true},
      {base + "real.txt", base + "other.txt", false},
      {base + "later.txt", base + "sub/ahead.txt", true},
      {base + "later.txt", base + "chain.txt", true},
      {base + "later.txt", base + "./sub/../later.txt", true},
      {base + "dangling.txt", base + "missing.txt", true},
      {base + "dangling.txt", base + "later.txt", false},
      {base + "missing.txt", base + "real.txt", false},
  };
  // Each pair is checked in both orders, so the answer must not depend on which name comes first.
  for (const Case& c : cases) {
    EXPECT_EQ(rio::same_file(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(rio::same_file(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

// A pipe gives its bytes once: the second pass reads them from where the first kept them.
// A regular file is read afresh each time.
TEST_F(FileLines, KeptInputReadsAPipeOnceAndAFileEachTime) {
  // /dev/fd names the pipe's read end, so it opens as a file would. The whole text and the close
  // come before the first pass, which reads only "header"; the second pass must still see all
  // three lines from what was kept.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string fdName = "/dev/fd/" + std::to_string(ends[0]);
  if (!std::filesystem::exists(fdName)) GTEST_SKIP() << "no /dev/fd";
  const std::string text = "header\r\nbody 1\nbody 2\n";
  ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(ends[1]);
  rio::KeptInput kept;
  for (int pass = 0; pass < 2; ++pass) {
    const auto src = kept.open(fdName);
    ASSERT_NE(src, nullptr) << pass;
    std::string line;
    ASSERT_EQ(src->read_line(line), rio::Status::Ok);
    EXPECT_EQ(line, "header");
    if (pass == 1) {
      ASSERT_EQ(src->read_line(line), rio::Status::Ok);
      ASSERT_EQ(src->read_line(line), rio::Status::Ok);
      EXPECT_EQ(line, "body 2");
      EXPECT_EQ(src->read_line(line), rio::Status::End);
    }
  }
  ::close(ends[0]);

  // A regular file is not kept: rewriting f.txt between opens changes the line read, and a missing
  // name gives nullptr.
  dir.write("f.txt", "first\n");
  std::string line;
  ASSERT_EQ(kept.open(Path("f.txt"))->read_line(line), rio::Status::Ok);
  EXPECT_EQ(line, "first");
  dir.write("f.txt", "second\n");
  ASSERT_EQ(kept.open(Path("f.txt"))->read_line(line), rio::Status::Ok);
  EXPECT_EQ(line, "second");
  EXPECT_EQ(kept.open(Path("none.txt")), nullptr);
}

}  // namespace
