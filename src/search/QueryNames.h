#pragma once
// The names that a query compares card parameters by: each parameter's key
// and its caption, read as search texts are (letter case, width and kana
// aside).

#include <string>
#include <string_view>
#include <vector>

class TCardParamItem;
class TCardParams;

// The first parameter whose key reads as the name, else the first whose
// caption does; none when no parameter has that name.
const TCardParamItem* FindQueryParam(const TCardParams& params, std::u16string_view name);

// Every key and caption, in the order of the schema, each once.
std::vector<std::u16string> QueryParamNames(const TCardParams& params);
