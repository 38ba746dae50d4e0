#pragma once
// The script that the preprocessor and full-parse benchmarks read: a structure block with
// conditions, the information block and pages, in a mix that real scripts have, of about
// the number of lines asked for. Each length is generated once per program.

#include <map>
#include <string>

namespace bench_script {

// Structure block, conditions and pages in a mix that real scripts have.
inline std::string MakeScript(int ScriptLines)
{
    {
        std::string s = "StructDef\n";
        int lines = 1;
        int field = 0;
        while (lines < ScriptLines / 2) {
            s += "$f" + std::to_string(field) + " 2 bytes ; a field\n";
            s += "$b" + std::to_string(field) + " 3 bits\n";
            s += "$p" + std::to_string(field) + " , $f" + std::to_string(field) + " , $b" +
                 std::to_string(field) + "\n";
            s += "#if $f" + std::to_string(field) + " == 0x10 || ! $b" + std::to_string(field) +
                 "\n";
            s += "$c" + std::to_string(field) + " , $f0 , 4 bytes , Offset 2 bits\n";
            s += "#endif\n";
            lines += 6;
            ++field;
        }
        s += "EndStruct\nBeginInfoBlock\nImage EOF Thru EOF At EOF\nEndInfoBlock\n";
        lines += 4;
        int page = 0;
        while (lines < ScriptLines) {
            s += "Page \"Page " + std::to_string(page) + "\"\n";
            s += "  EditNum $f" + std::to_string(page % field) + " , \"Value\\t1\" , HEX\n";
            s += "  /* a comment */ Title \"Settings\"\n";
            s += "EndPage\n";
            lines += 4;
            ++page;
        }
        return s;
    }
}

inline const std::string& GeneratedScript(int lines)
{
    static std::map<int, std::string> scripts;
    auto it = scripts.find(lines);
    if (it == scripts.end())
        it = scripts.emplace(lines, MakeScript(lines)).first;
    return it->second;
}

} // namespace bench_script
