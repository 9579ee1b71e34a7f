#pragma once
// Reading a query as a player types it:
//
//   dragon "fire breath"    words or phrases, each in a visible column or the card text
//   a b    a OR b    (a OR b) c    -a    -(a OR b)
//   NAME:TEXT           the value contains the text; a number parameter's equals the number
//   NAME=TEXT  NAME=""  the whole value is the text
//   NAME>N  >=  <  <=  !=    the value read as an integer, compared with N
//   in:deck  in:LAYER   a copy in the deck, or in that layer
//
// NAME is a parameter's key or caption. Blanks (U+3000 too) separate terms,
// OR (any letter case) binds more loosely than a blank, parentheses group and
// "-" before a term or group negates it. Texts compare as search texts
// (common/SearchFolding.h), and the syntax's own characters may be typed full
// width. A text that cannot be read gives an error naming the place; nothing
// a player types makes the reading throw.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "search/Query.h"

enum class TQueryErrorKind {
  kUnknownName,      // NAME names no parameter
  kUnknownLayer,     // in:LAYER names no layer of the deck
  kNoName,           // an operator with no name before it
  kNoValue,          // an operator with nothing after it
  kNotANumber,       // a comparison with something other than an integer
  kUnclosedQuote,    // a quote without its closing quote
  kUnclosedGroup,    // "(" without ")"
  kUnopenedGroup,    // ")" without "("
  kEmptyGroup,       // "()"
  kLoneOr,           // OR without a term on both sides
  kNothingToNegate,  // "-" with no term right after it
  kTooDeep,          // groups and negations nested deeper than a query goes
};

struct TQueryError {
  TQueryErrorKind kind = TQueryErrorKind::kUnknownName;
  int32_t position = 0;  // where the fault starts, in UTF-16 units from the start of the query
  std::u16string text;   // the text at fault: the name, the value, "(", ...

  friend bool operator==(const TQueryError&, const TQueryError&) = default;
};

struct TQueryParse {
  TQuery query;  // empty when the text cannot be read
  std::optional<TQueryError> error;
};

// An empty text, or blanks only, reads as the empty query.
TQueryParse ParseQuery(std::u16string_view text, const TQueryContext& context);

// A character of the syntax as typed in either width: full-width forms as
// their ASCII counterparts, the ideographic space as a blank.
char16_t QuerySyntax(char16_t c);
