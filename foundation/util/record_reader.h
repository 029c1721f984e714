// Reads the fields of one authored JSON record forgivingly: a field of the wrong kind keeps its
// default and logs an error that names the record and the field, so a bad record never stops the game.
// It remembers which fields were asked for, so that it can warn about the ones nothing read.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shamble {

class RecordReader {
 public:
  using Json = nlohmann::ordered_json;

  // `where` names the record in log lines, e.g. "characters.json: characterVarsList[9] (Shaun)".
  RecordReader(std::string where, const Json& record);
  // Gives the warnings about unread fields when WarnUnknownFieldsAtEnd was called.
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // False (with an error log) when the record itself is not a JSON object; then every read keeps
  // its default.
  bool isObject() const { return object_; }
  // Number of fields that were present but wrong.
  int errors() const { return errors_; }
  const std::string& where() const { return where_; }
  // Names the record anew in later log lines, once one of its fields has told which record it is.
  void Rename(std::string where) { where_ = std::move(where); }

  // Every read and sub-record below counts its field as known, whether the field is present, absent,
  // null or of the wrong kind.
  // Each read leaves `out` unchanged when the field is absent or null. A field of the wrong kind
  // also leaves it unchanged and logs an error. Returns true when a value was taken.
  bool Read(const char* field, bool& out);
  bool Read(const char* field, int& out);
  // An integer that must lie in [min, max] (pool sizes, counts): a value outside keeps `out` and
  // logs an error, like a value of the wrong kind.
  bool Read(const char* field, int& out, int min, int max);
  bool Read(const char* field, float& out);
  bool Read(const char* field, std::string& out);
  bool Read(const char* field, std::vector<int>& out);
  // A number with an upper bound that fits the game (a pool size, a count, an index, an authored step
  // or speed): a value of the right kind outside [min, max] (or not finite) refuses the whole record
  // (the file, or the part of it this reader reads). It logs one error naming the file and the field
  // and the bound, leaves `out` unchanged and sets refused(); the loader then falls back as for a
  // malformed record. A value of the wrong kind is
  // forgiven as in Read (kept default, error logged, not refused).
  bool ReadBounded(const char* field, int& out, int min, int max);
  bool ReadBounded(const char* field, float& out, float min, float max);
  // Whether a bounded read found a value past its bound.
  bool refused() const { return refused_; }
  // Logs "<where>: field "<field>": <problem>; the record is refused" and sets refused().
  void Refuse(const std::string& field, const std::string& problem);

  // A count of things to build: a whole number from 0 to `most`. A negative one keeps `out` with an
  // error; one above `most` logs an error and gives `most`, so a typo cannot build without end.
  bool ReadCount(const char* field, int& out, int most);
  // The field's value as a sub-record (object or array), or nullptr when absent; a present
  // non-container logs an error and gives nullptr.
  const Json* Object(const char* field);
  const Json* Array(const char* field);

  // An enumeration member by name: the string must be one of the names `parse` accepts.
  template <class E>
  bool ReadEnum(const char* field, E& out, const std::function<std::optional<E>(std::string_view)>& parse) {
    std::string name;
    if (!Read(field, name)) return false;
    if (auto v = parse(name)) {
      out = *v;
      return true;
    }
    Fail(field, "\"" + name + "\" is not a known name");
    return false;
  }
  // A list of enumeration names; unknown names are logged and left out.
  template <class E>
  bool ReadEnumList(const char* field, std::vector<E>& out,
                    const std::function<std::optional<E>(std::string_view)>& parse) {
    const Json* arr = Array(field);
    if (!arr) return false;
    std::vector<E> result;
    for (std::size_t i = 0; i < arr->size(); ++i) {
      const Json& e = (*arr)[i];
      std::optional<E> v;
      if (e.is_string()) v = parse(e.get_ref<const std::string&>());
      if (v)
        result.push_back(*v);
      else
        Fail(field, "entry " + std::to_string(i) + " " +
                        e.dump(-1, ' ', false, Json::error_handler_t::replace) + " is not a known name");
    }
    out = std::move(result);
    return true;
  }

  // When this reader ends, it logs one warning for each field of the record that no read asked
  // for (a misspelt field would otherwise keep its default unnoticed), however late the read came.
  // Fields starting with "_" are comments. A reader that never calls this warns about nothing.
  void WarnUnknownFieldsAtEnd() { warnAtEnd_ = true; }

  // Logs "<where>: field "<field>": <problem>" at error level and counts it.
  void Fail(const char* field, const std::string& problem);

 private:
  // The field's value (nullptr when absent or null); counts the field as asked for.
  const Json* Find(const char* field);

  std::string where_;
  const Json& record_;
  bool object_;
  int errors_ = 0;
  // One entry per field of the record, in its order: whether a read has asked for it.
  std::vector<bool> asked_;
  bool warnAtEnd_ = false;
  bool refused_ = false;
};

}  // namespace shamble
