// Shared record I/O: fixed-width edit descriptors, free-form records, list-directed
// input, whole-line and fixed-column reads, blank-padded text fields and binary
// sequential records. Every program of the suite reads and writes through this.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace rio {

// ---------------------------------------------------------------------------------------
// Text fields
// ---------------------------------------------------------------------------------------

// The text without trailing blanks (a trailing carriage return counts as a blank too).
std::string_view trim_right(std::string_view s);
// The text without leading blanks.
std::string_view trim_left(std::string_view s);
// Tabs to blanks, in place: a tab between the words of a line a user types is a blank to
// that user. For readers that split a line into words.
void tabs_as_blanks(std::string& line);
// The text cut or blank-padded to exactly n characters.
std::string fixed(std::string_view s, std::size_t n);
// Equality with trailing blanks ignored.
bool same_text(std::string_view a, std::string_view b);
// Equality with the case of letters a-z ignored.
bool same_ignoring_case(std::string_view a, std::string_view b);
// Letters a-z to capitals (in place / copy).
void upper_in_place(std::string& s);
std::string upper(std::string_view s);
// Characters [first, first+width) of a line, 1-based first; missing characters are blanks.
std::string column(std::string_view line, int first, int width);

// A name with each control character (ESC and DEL too) written as an escape (\n, \t, \r,
// \xNN), so that it stands on one line of a screen or a message and moves no cursor.
std::string visible_name(std::string_view name);
// Names holding one are refused where they are asked for: a file name holding a line end or
// a terminal escape cannot stand in a record or on the console.
bool has_control_character(std::string_view name);
// The bytes of the character at s[i] (i < s.size()): a well-formed UTF-8 sequence, else one
// byte (Latin-1 or a stray byte), so that text is never cut inside a character.
std::size_t character_length(std::string_view s, std::size_t i);

// ---------------------------------------------------------------------------------------
// Output edit descriptors (appended to a buffer). All are byte-exact:
// right-aligned, the zero before the point dropped when there is no room for it, w
// asterisks when the value still does not fit, a three-digit exponent taking the place of
// the letter E, correctly rounded decimal conversion, no minus sign on a value that
// prints as all zeros.
// ---------------------------------------------------------------------------------------

void put_I(std::string& out, long long v, int w);            // Iw
void put_I0(std::string& out, long long v, int w, int m);    // Iw.m (at least m digits, zero padded)
void put_F(std::string& out, double v, int w, int d);        // Fw.d
void put_E(std::string& out, double v, int w, int d);        // Ew.d  (0.ddddE+xx)
void put_ES(std::string& out, double v, int w, int d);       // 1PEw.d (d.dddE+xx)
// Ew.d whose three-digit exponent keeps its letter (0.2625E-102, one column wider than the
// field): for files read back in free form, so that readers that do not know the letterless
// form take them too. Every writer of a restart text writes its E fields through it. Every
// other value is exactly Ew.d, at the cost of Ew.d.
void put_E_lettered(std::string& out, double v, int w, int d);
void put_A(std::string& out, std::string_view s, int w);     // Aw: leftmost w characters; blanks before a shorter text
void put_X(std::string& out, int n);                         // nX: n blanks

// Convenience forms returning the field.
std::string I(long long v, int w);
std::string I0(long long v, int w, int m);
std::string F(double v, int w, int d);
std::string E(double v, int w, int d);
std::string A(std::string_view s, int w);

// ---------------------------------------------------------------------------------------
// Free-form items (list-directed output)
// ---------------------------------------------------------------------------------------

// One free-form value as text, without surrounding blanks.
std::string free_int(long long v);
std::string free_real32(float v);          // 7 significant digits
std::string free_real64(double v);         // 15 significant digits
std::string free_real64_exact(double v);   // shortest form that reads back to the same double
std::string free_logical(bool v);          // T / F

// A free-form record: starts with one blank; numbers are separated from their neighbours
// by blanks, adjacent texts are not separated.
class FreeRecord {
 public:
  FreeRecord& text(std::string_view s);
  FreeRecord& i(long long v);
  FreeRecord& r(float v);
  FreeRecord& d(double v);
  FreeRecord& d_exact(double v);   // full double precision, for files read back by the suite
  FreeRecord& logical(bool v);
  // A pre-formatted number (counts as a number for the separation rule).
  FreeRecord& number(std::string_view formatted);
  const std::string& str() const { return line_; }

 private:
  void before_number();
  std::string line_ = " ";
  enum class Last { None, Text, Number } last_ = Last::None;
};

// ---------------------------------------------------------------------------------------
// Fixed-field input
// ---------------------------------------------------------------------------------------

// Reads an integer field (Iw input): blanks ignored, an optional sign and digits; an
// all-blank field is 0. nullopt on anything else.
std::optional<long long> parse_I_field(std::string_view field);
// Reads a real field as Fw.d input (F21.0 with the default d = 0): blanks ignored, an
// optional sign, digits with or without a point, an optional exponent (E/D/e/d with
// optional sign, or a bare sign); without a point the digits are scaled by 10^-d; an
// all-blank field is 0.0. nullopt on anything else (a value too large for a double
// included; one too small reads as 0).
std::optional<double> parse_F_field(std::string_view field, int d = 0);

// One free-form value read from text (the token alone, without separators).
std::optional<long long> parse_int_token(std::string_view tok);    // optional sign and digits only
std::optional<double> parse_real_token(std::string_view tok);      // mantissa, optional exponent
std::optional<bool> parse_logical_token(std::string_view tok);     // T, F, .TRUE., .FALSE. ...

// ---------------------------------------------------------------------------------------
// Text input
// ---------------------------------------------------------------------------------------

enum class Status { Ok, End, Error };

// Targets of a list-directed read.
using Target = std::variant<int*, long long*, float*, double*, bool*, std::string*>;

// A text source read line by line: a file, standard input or a string. Strips one
// trailing carriage return from every line, and a UTF-8 byte-order mark from the start of
// the first. Counts lines for error messages.
class LineSource {
 public:
  static std::unique_ptr<LineSource> open_file(const std::string& path);  // nullptr when it cannot be opened
  static std::unique_ptr<LineSource> from_string(std::string text, std::string name = "<text>");
  static std::unique_ptr<LineSource> from_stdin();
  // Wraps an open FILE* that the source does not own.
  static std::unique_ptr<LineSource> from_file(std::FILE* f, std::string name);
  // A file of text typed by a user: its lines end at a line feed, a carriage return or
  // both (a file saved with CR-only line ends has lines too). nullptr when it cannot be
  // opened.
  static std::unique_ptr<LineSource> open_text_file(const std::string& path);
  // The lines of `inner` (borrowed) split at every carriage return as well.
  static std::unique_ptr<LineSource> any_line_ends(LineSource& inner);
  virtual ~LineSource() = default;

  // Next whole line (without its line end). End at end of file; Error on a read error.
  virtual Status read_line(std::string& line) = 0;
  // Back to the first line: a named file is opened again, a borrowed stream (standard
  // input too) is sought to its start where it can be, a string restarts.
  virtual bool rewind() = 0;
  // The k-th line after the last one read (from 0), without taking it: later reads still
  // return it. Only what can be had without waiting on a writer: a file or string is read
  // on, a pipe gives the lines its writer has already written, a terminal none. False when
  // that line cannot be had so (or the source ends before it).
  virtual bool peek_line(std::size_t k, std::string& line) {
    (void)k;
    line.clear();
    return false;
  }
  const std::string& name() const { return name_; }
  long line_number() const { return line_number_; }

 protected:
  std::string name_;
  long line_number_ = 0;
};

// List-directed (free-form) reading over a line source. Each read starts on a new line
// and skips what is left of the last line read; it takes values separated by blanks or
// commas from as many lines as it needs. "r*value" repeats a value; an empty value
// between commas leaves its target unchanged; a "/" ends the read, leaving the remaining
// targets unchanged. Texts are quoted ('...' or "...", doubled quotes inside) or end at a
// blank or comma.
class ListReader {
 public:
  explicit ListReader(LineSource& src) : src_(src) {}

  // Reads values into the targets in order.
  Status read(std::span<const Target> targets);
  template <class... T>
  Status read(T&... targets) {
    const Target t[] = {Target(&targets)...};
    return read(std::span<const Target>(t, sizeof...(T)));
  }
  // Whole-line read (also starts on a new line).
  Status read_line(std::string& line);
  // After an Ok read of values: whether the line it ended on holds more items than it took.
  bool items_left_on_line() const;
  // The line the last read of values ended on, as read.
  const std::string& last_line() const { return line_; }

  // After End or Error: a one-line description naming the file and line number.
  const std::string& error_text() const { return error_; }
  LineSource& source() { return src_; }
  const LineSource& source() const { return src_; }

 private:
  LineSource& src_;
  std::string error_;
  std::string line_;   // kept between reads so that lines reuse its storage
  std::size_t end_ = 0;   // where the last read of values stopped on line_
};

// Reads free-form values from one line only (a whole-line answer decoded in free form).
// Values missing on the line leave End.
Status read_from_line(std::string_view line, std::span<const Target> targets);
template <class... T>
Status read_from_line(std::string_view line, T&... targets) {
  const Target t[] = {Target(&targets)...};
  return read_from_line(line, std::span<const Target>(t, sizeof...(T)));
}

// ---------------------------------------------------------------------------------------
// Text output
// ---------------------------------------------------------------------------------------

// Opens a scratch or side file with a fixed name for writing in place (emptied, or
// appended to): an existing symbolic link or non-regular file under that name is refused,
// never followed. nullptr (errno set) when refused or when it cannot be opened.
std::FILE* open_fixed_name(const std::string& path, bool append = false);

// How a whole output takes the place of its final name.
enum class Whole {
  Replace,     // over any file of that name
  NewOnly,     // only when no file of that name exists, at open and at commit
  FixedName,   // over a regular file only: a symbolic link or other entry is refused
};

// Whether a whole output outlives a power cut as soon as it is in place. Durable: the file
// is synced before its rename and its folder after it, for what a user cannot regenerate
// (parameter databases, restart files); the syncs cost time, so other outputs do without.
enum class Sync { Plain, Durable };

// How the console (standard output) goes out: each line as it ends, or, for a program that
// prints much, in blocks: when the buffer is full, at flush_console (which the program calls
// where it stops printing for a while: after a report, before long work) and at the end. On a
// terminal each line goes out as it ends, whichever is asked.
enum class ConsoleOutput { Lines, Blocks };

// Every program's first call. A standard descriptor (0, 1, 2) closed at the start is given
// the null device (open_closed_standard_descriptors) before anything else is opened.
// SIGINT, SIGQUIT, SIGTERM, SIGHUP and SIGPIPE (a reader of the program's pipe gone) remove
// the temporary files of the whole outputs not yet in place, cut appends under way back, put
// out every console line printed before them, print " Run ended by signal SIGTERM" (or the
// like) on the console, and then end the program as the signal would (a signal ignored at the
// start stays ignored); a second ending signal waits until the first has done so, and the
// status is the first's. A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) puts out the held
// console and removes the temporary files likewise, then ends as the crash would, unless the
// build's sanitizers keep the crash signals (crash_signals_handled). SIGXFSZ is ignored, so
// that a write beyond the file-size limit fails like one on a full disk. Standard output
// becomes a stream that holds the console for this, going out as `console` says.
void install_program_signals(ConsoleOutput console = ConsoleOutput::Lines);
// Opens the null device on each of standard input, output and error that is closed, so that
// no file the program opens takes its number; ends the program (status 1) when it cannot.
void open_closed_standard_descriptors();
// Whether install_program_signals handles the crash signals: false in a sanitizer build, whose
// own handlers report a crash.
bool crash_signals_handled();
// Sends what the console holds (before the program waits or works long after printing).
void flush_console();
// Removes the temporary files of every whole output not yet in place. Async-signal-safe.
void remove_uncommitted_outputs();
// Cuts every file with an append under way back to its length before it. Async-signal-safe.
void cut_back_pending_appends();

namespace detail {
struct UncommittedEntry;
struct PendingAppend;

// What the writers do to put an output in place, for a test to watch: each rename as it is
// made (null: no observer), and every sync call itself, which goes through `call` (null:
// fsync), so that a sync the writer leaves out is one the test does not see.
using RenameObserver = void (*)(const std::string& name);
void observe_renames(RenameObserver observer);
using SyncCall = int (*)(int fd);
void route_syncs(SyncCall call);
// Called with a whole output's temporary file's name once the file is made and before it is
// entered for clean-up, within the step that holds the clean-up signals off (null: nothing),
// so that a test can send a signal there.
using TemporaryMadeCall = void (*)(const char* name);
void observe_temporary_made(TemporaryMadeCall call);
// Every write of the held console goes through `call` (null: write), so that a test sees how
// the console goes out: line by line or in blocks.
using ConsoleWriteCall = ssize_t (*)(int fd, const void* data, std::size_t n);
void route_console_writes(ConsoleWriteCall call);

// A file written through a large buffer. A failed write (or one with no file open) is
// remembered until close, which reports it. Closed on destruction. An append to a regular
// file that fails is undone at close: the file is cut back to its length before it.
//
// A whole output (open_whole) is written to a new temporary file in the folder of its
// final name and renamed over that name only when every write and the close succeeded;
// on any failure, or when destroyed before it is committed, the temporary file is removed
// and a file that had the final name keeps its bytes. A final name that is a symbolic link
// stands for the file it leads to, existing or not yet (made whole in its folder); a pipe
// or device is written in place. An existing file whose folder cannot take the temporary
// file is refused with a console line saying so.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  bool open(const std::string& path, const char* mode);
  bool open_whole(const std::string& path, Whole how, Sync sync = Sync::Plain);
  bool adopt(std::FILE* f);   // takes over an open stream
  bool is_open() const { return f_ != nullptr; }
  void write(const void* data, std::size_t n);
  void fail() { failed_ = true; }
  bool close();    // false when anything failed since the last close; commits a whole output
  bool finish();   // closes a whole output's temporary file, keeping it until commit
  bool commit();   // renames a finished whole output over its final name
  // Where the bytes are being written: a whole output's temporary file until committed.
  const std::string& written_name() const { return temp_.empty() ? final_ : temp_; }

 private:
  bool close_stream();
  void discard();
  std::FILE* f_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  bool failed_ = false;
  std::string final_, temp_;   // temp_ is set while a whole output is not yet committed
  Whole how_ = Whole::Replace;
  Sync sync_ = Sync::Plain;
  UncommittedEntry* held_ = nullptr;   // the temporary file's entry among the uncommitted outputs
  long long appendFrom_ = -1;   // an append's starting length, else -1
  PendingAppend* pending_ = nullptr;   // armed while the append is under way
  bool watched_ = false;
  bool device_ = false;   // a pipe or device, written in place
};
}  // namespace detail

// A file that grows record by record (a log): one descriptor held open in append mode and
// each whole record written with one write call, so that the record is in the file at once
// and a program ended by a signal or killed keeps it. A record the file cannot take whole
// is cut back off (the file keeps whole records only) and the file then takes no more; a
// signal that ends the program during a write cuts that record back too. Closed on
// destruction.
class RecordAppender {
 public:
  enum class Start {
    Append,    // onto the file, created when missing
    New,       // a new file: refused when any entry of that name exists
    Emptied,   // a fixed name emptied in place (see open_fixed_name)
    AppendFixed,   // onto a fixed name, created when missing (see open_fixed_name)
  };
  RecordAppender() = default;
  ~RecordAppender() { close(); }
  RecordAppender(RecordAppender&& other) noexcept { *this = std::move(other); }
  RecordAppender& operator=(RecordAppender&& other) noexcept;
  bool open(const std::string& path, Start how);
  bool is_open() const { return fd_ >= 0; }
  // The record and its line end; false when they are not in the file.
  bool line(std::string_view record);
  // Several records (each with its line end) that stand or fall together.
  bool lines(std::string_view records);
  bool close();   // false when a record failed since the open
  bool failed() const { return failed_; }
  const std::string& name() const { return name_; }

 private:
  bool put(std::string_view bytes);
  int fd_ = -1;
  long long length_ = -1;   // a regular file's length, else -1
  bool failed_ = false;
  std::string name_;
  std::string record_;   // kept between records so that they reuse its storage
  detail::PendingAppend* pending_ = nullptr;
};

// A text file written record by record ("\n" line ends), buffered. Closed on destruction.
class TextWriter {
 public:
  TextWriter() = default;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  bool open(const std::string& path, bool append = false);   // replaces an existing file unless append
  // Creates a new file; false, leaving any file of that name as it was, when one exists.
  bool create_new(const std::string& path);
  // A whole output (see detail::OutputFile): the file appears at close, complete, or not at all.
  bool open_whole(const std::string& path, Whole how = Whole::Replace, Sync sync = Sync::Plain);
  // A fixed-name scratch or side file written in place (see open_fixed_name).
  bool open_fixed_name(const std::string& path, bool append = false);
  bool is_open() const { return out_.is_open(); }
  void line(std::string_view record);
  void write(std::string_view raw);
  bool close() { return out_.close(); }   // false when a write failed
  // Outputs that appear together: finish each, then commit each once all finished.
  bool finish() { return out_.finish(); }
  bool commit() { return out_.commit(); }
  const std::string& name() const { return name_; }
  const std::string& written_name() const { return out_.written_name(); }

 private:
  detail::OutputFile out_;
  std::string name_;
};

// ---------------------------------------------------------------------------------------
// Binary sequential records: a little-endian 32-bit length before and after each record.
// ---------------------------------------------------------------------------------------

class BinaryRecordReader {
 public:
  BinaryRecordReader() = default;
  ~BinaryRecordReader();
  BinaryRecordReader(const BinaryRecordReader&) = delete;
  BinaryRecordReader& operator=(const BinaryRecordReader&) = delete;
  bool open(const std::string& path);
  // Next record; End at a clean end of file, Error on a short or inconsistent record.
  Status next(std::vector<std::uint8_t>& record);
  void close();
  const std::string& name() const { return name_; }
  long record_number() const { return count_; }

 private:
  std::FILE* f_ = nullptr;
  std::string name_;
  long count_ = 0;
  long long remaining_ = 0;   // bytes left in the file, to reject impossible lengths
};

class BinaryRecordWriter {
 public:
  bool open(const std::string& path) { return out_.open(path, "wb"); }
  void record(std::span<const std::uint8_t> bytes);
  bool close() { return out_.close(); }   // false when a write failed

 private:
  detail::OutputFile out_;
};

// Little-endian decoding and encoding at a byte offset.
std::int16_t get_i16le(std::span<const std::uint8_t> b, std::size_t off);
std::int32_t get_i32le(std::span<const std::uint8_t> b, std::size_t off);
float get_f32le(std::span<const std::uint8_t> b, std::size_t off);
double get_f64le(std::span<const std::uint8_t> b, std::size_t off);
void put_i16le(std::vector<std::uint8_t>& b, std::int16_t v);
void put_i32le(std::vector<std::uint8_t>& b, std::int32_t v);
void put_f32le(std::vector<std::uint8_t>& b, float v);
void put_f64le(std::vector<std::uint8_t>& b, double v);

// ---------------------------------------------------------------------------------------
// Values read from a file that are not numbers
// ---------------------------------------------------------------------------------------

// Every reader of the suite refuses a NaN or infinite value in the same words:
// "Non-finite value (NaN or Infinity) in <file>: <what>", the file shown on one line.
std::string non_finite_read_text(std::string_view file, std::string_view what);
// "<field> of node (i,j)"
std::string node_value_text(std::string_view field, long long i, long long j);
// A node as the messages name it: "(3,4)".
std::string node_text(long long i, long long j);
// Index of the first value that is NaN or infinite; values.size() when there is none.
std::size_t first_non_finite(std::span<const double> values);

// ---------------------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------------------

// A file name as given; when no such file exists, backslashes read as slashes and each
// path component matched case-insensitively when exactly one entry matches. Returns the
// name to open (the given one when nothing better is found).
std::string resolve_path(std::string_view name);
bool file_exists(std::string_view name);
// The name, found as resolve_path finds it, is a folder: opened, a folder reads as a file
// that holds nothing (or fails at its first line), so readers refuse it by what it is.
bool is_folder(std::string_view name);

}  // namespace rio
