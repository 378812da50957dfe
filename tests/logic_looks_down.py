#!/usr/bin/env python3
"""Fails when a logic folder calls or includes a folder above it, or one of its own floor, or
when a logic file includes a header from outside the logic and src/platform. The floors are the
README's list ("Within the logic each folder looks down at the ones below it, never back up:
library, then core, then ..."), read from there so that the order is written once: folders named
together in one step of that list are one floor, and stay out of each other.

Every routine of the controller is a method of StartScript, so a call needs no include: the
calls are counted by name. Each `StartScript::NAME` defined in a logic file (or in the class
itself) belongs to that file's folder; a call is NAME( written plainly, or on `this` or on a
variable declared a StartScript in the same file, or a member pointer &StartScript::NAME.

Usage: python3 tests/logic_looks_down.py SRC_DIR [--counts]
  --counts prints the calls and includes between folders, all of them, and fails on none."""

import collections
import pathlib
import re
import sys

ORDER_SENTENCE = re.compile(
    r"Within the logic each folder looks down at the ones below it, never back up: (.*?)(?:;| \()")
INCLUDE = re.compile(r'^\s*#\s*include\s+"(([^"/]+)/[^"]+)"', re.MULTILINE)
DEFINITION = re.compile(r"^[^\s#/][^;{}()]*?\bStartScript::(\w+)\s*\(", re.MULTILINE)
CLASS_BODY = re.compile(r"^class StartScript\b.*?^};", re.MULTILINE | re.DOTALL)
INLINE_DEFINITION = re.compile(r"^\s+[\w:<>&*\s]*?\b(\w+)\([^;{}]*\)\s*(?:const\s*)?\{",
                               re.MULTILINE)
NAME_CALL = re.compile(r"(&\s*StartScript::|\bStartScript::)?\b(\w+)\s*(\()?")
STARTSCRIPT_VARIABLE = re.compile(r"\bStartScript\s*[&*]\s*(\w+)")
# Words after which a name and "(" is a call, not a declaration of that name.
STATEMENT_WORDS = {"return", "else", "do", "case", "throw", "co_return"}


def floors(readme):
    """The logic's floors from the bottom up, each a tuple of folder names."""
    text = " ".join(readme.read_text(encoding="utf-8").split())
    found = ORDER_SENTENCE.search(text)
    if not found:
        sys.exit(f"{readme}: no sentence 'Within the logic each folder looks down at the ones "
                 f"below it, never back up: ...' naming the order of the logic's folders")
    steps = found.group(1).split(", then ")
    return [tuple(re.split(r", | and ", step.strip())) for step in steps]


def without_comments_and_strings(text):
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.DOTALL)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def logic_files(src, folders):
    for folder in folders:
        for path in sorted((src / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                yield folder, path, path.read_text(encoding="utf-8")


def routine_folders(src, folders):
    """{routine name: folder} for every StartScript routine defined in the logic."""
    owner = {}
    for folder, _, text in logic_files(src, folders):
        for name in DEFINITION.findall(without_comments_and_strings(text)):
            owner.setdefault(name, folder)
    header = (src / "core" / "start_script.h").read_text(encoding="utf-8")
    body = CLASS_BODY.search(without_comments_and_strings(header))
    if body:
        for name in INLINE_DEFINITION.findall(body.group(0)):
            owner.setdefault(name, "core")
    owner.pop("StartScript", None)
    return owner


def is_declaration(text, start):
    """Whether the name at `start` is being declared: a type, not an expression, stands before."""
    before = text[:start].rstrip()
    word = re.search(r"([\w>]+)\s*[&*]?$", before)
    if not word or before.endswith(("&&", "||")):
        return False
    return word.group(1) not in STATEMENT_WORDS


def calls(src, folders, owner):
    """[(file, line, caller folder, routine, callee folder)] for each call between folders."""
    found = []
    for folder, path, text in logic_files(src, folders):
        code = without_comments_and_strings(text)
        own_objects = {"this"} | set(STARTSCRIPT_VARIABLE.findall(code))
        for match in NAME_CALL.finditer(code):
            qualifier, name, paren = match.groups()
            if name not in owner or owner[name] == folder:
                continue
            if qualifier is not None:
                if not qualifier.startswith("&"):
                    continue  # a definition, or a call qualified inside its own class
            elif paren is None:
                continue
            else:
                before = code[:match.start()]
                if before.endswith("::"):
                    continue  # a routine of another class or namespace
                access = re.search(r"(\w+)\s*(?:\.|->)\s*$", before)
                if access and access.group(1) not in own_objects:
                    continue
                if re.search(r"(?:\.|->)\s*$", before) and not access:
                    continue
                if not access and is_declaration(code, match.start()):
                    continue
            line = code.count("\n", 0, match.start()) + 1
            found.append((str(path.relative_to(src)), line, folder, name, owner[name]))
    return found


def includes(src, folders):
    """[(file, header, including folder, included folder)] for each include between folders."""
    found = []
    for folder, path, text in logic_files(src, folders):
        for header, target in INCLUDE.findall(text):
            if target != folder:
                found.append((str(path.relative_to(src)), header, folder, target))
    return found


def faults(src, order):
    floor_of = {folder: level for level, step in enumerate(order) for folder in step}
    folders = list(floor_of)
    found = [f"README.md names {folder} among the logic's floors, but src/{folder} is no folder"
             for folder in folders if not (src / folder).is_dir()]
    for name, header, source, target in includes(src, folders):
        if target == "platform":
            continue
        if target not in floor_of:
            found.append(f"{name} includes {header}, outside the logic")
        elif floor_of[target] >= floor_of[source]:
            found.append(f"{name} includes {header}: {target} is not below {source}")
    for name, line, source, routine, target in calls(src, folders, routine_folders(src, folders)):
        if floor_of[target] >= floor_of[source]:
            found.append(f"{name}:{line} calls {routine} of {target}, not below {source}")
    return found


def counts(src, order):
    folders = [folder for step in order for folder in step]
    by_pair = collections.Counter(
        (source, target) for _, _, source, _, target in calls(src, folders,
                                                               routine_folders(src, folders)))
    for (source, target), count in sorted(by_pair.items()):
        print(f"calls {source} -> {target}: {count}")
    by_pair = collections.Counter((source, target) for _, _, source, target in includes(src, folders))
    for (source, target), count in sorted(by_pair.items()):
        print(f"includes {source} -> {target}: {count}")


def main():
    src = pathlib.Path(sys.argv[1])
    order = floors(src.parent / "README.md")
    if "--counts" in sys.argv[2:]:
        counts(src, order)
        return 0
    found = faults(src, order)
    for fault in found:
        print(fault, file=sys.stderr)
    if found:
        upward_calls = sum(" calls " in fault for fault in found)
        print(f"{upward_calls} calls and {len(found) - upward_calls} includes that do not look "
              f"down, in the order {' < '.join('/'.join(step) for step in order)}",
              file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
