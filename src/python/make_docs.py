# SPDX-License-Identifier: MIT
"""make_docs.py RASTER_H OUTPUT_H: the Python docstrings from raster.h's /// comments.

A comment block belongs to the declarations under it, up to a blank line: a
routine's two faces and its whole-layer or returning form. Python calls the
clipped face alone, so its docstring is what holds there: the block without its
@pre lines (the unclipped face's preconditions), then the clipped face's own
trailing ///< note, then the text of its @name group, less what the group says
of the unclipped face alone. So help() in Python says what the header says,
and the header stays the one place to change it.

Each clipped face is found as "Name/N", N its count of parameters, the layer
included: one key for each overload. Every other documented name (types,
tables, the routines without a layer) is found as "Name", from its first block.
"""
import re
import sys

DECLARED_NAME = re.compile(r"(?:class|struct)\s+(\w+)|(\w+)\s*\(|(\w+)\s*(?:=[^=].*)?;")
CLIPPED_FACE = "const Layer&"
# What a group says of the unclipped face alone: a clause that starts
# "Unclipped," up to its semicolon, or a sentence on the form that neither
# checks nor clips.
UNCLIPPED_CLAUSE = re.compile(r"Unclipped, [^;.]*; (\w)")
UNCLIPPED_SENTENCE = re.compile(r"\s*[^.]*\bneither checks nor clips\b[^.]*\.")


def declared_name(statement):
    match = DECLARED_NAME.search(statement)
    return next((name for name in match.groups() if name), None) if match else None


def parameters(statement):
    """The parameters of a function declaration, as text, or None for another statement."""
    start = statement.find("(")
    if start < 0:
        return None
    depth, current, found = 0, "", []
    for character in statement[start + 1:]:
        if character == "(":
            depth += 1
        elif character == ")" and depth == 0:
            break
        elif character == ")":
            depth -= 1
        if character == "," and depth == 0:
            found.append(current.strip())
            current = ""
        else:
            current += character
    return found + [current.strip()] if current.strip() else found


def without_preconditions(lines):
    """The block's lines less each @pre and the lines that continue it."""
    kept, in_precondition = [], False
    for line in lines:
        if line.startswith("@"):
            in_precondition = line.startswith("@pre")
        elif not line:
            in_precondition = False
        if not in_precondition:
            kept.append(line)
    return kept


def for_the_clipped_face(text):
    return UNCLIPPED_SENTENCE.sub("", UNCLIPPED_CLAUSE.sub(lambda m: m.group(1).upper(), text)).strip()


def paragraphs(comment):
    """Joins comment lines into paragraphs, an empty /// line between them."""
    return "\n\n".join(" ".join(p.split()) for p in "\n".join(comment).split("\n\n") if p.strip())


class Header:
    """The documented names of the header, read line by line."""

    def __init__(self):
        self.docs = {}
        self.block = None  # the comment block over the statements that follow, with its faces seen so far
        self.comment, self.statement = [], []
        self.group, self.group_text, self.in_group_text = "", [], False
        self.braces = []  # "namespace" or "body" for each brace open around the line

    def read(self, line):
        stripped = line.strip()
        if stripped.startswith("/// @name "):
            self.group, self.group_text, self.in_group_text = stripped[len("/// @name "):], [], True
        elif stripped == "/// @{":
            self.in_group_text = False
        elif stripped == "/// @}":
            self.group, self.group_text = "", []
        elif stripped.startswith("///"):
            self.read_comment(stripped[3:].strip())
        elif not stripped:
            self.block, self.statement = None, []
        elif not stripped.startswith(("//", "#")):
            self.read_code(stripped)

    def read_comment(self, text):
        if self.in_group_text:
            self.group_text.append(text)
        else:
            if self.block is not None:
                self.block, self.comment = None, []
            self.comment.append(text)

    def read_code(self, line):
        if self.comment:
            self.block, self.comment = {"lines": self.comment, "clipped faces": 0}, []
        code, _, note = line.partition("///<")
        self.statement.append(code.strip())
        if note or code.rstrip().endswith((";", "{", "}", ":")):
            statement = " ".join(self.statement)
            if "body" not in self.braces:  # members and function bodies are no names of their own here
                self.declare(statement, note.strip())
            self.statement = []
            self.follow_braces(statement)

    def follow_braces(self, statement):
        for character in statement:
            if character == "{":
                self.braces.append("namespace" if statement.startswith("namespace") else "body")
            elif character == "}":
                self.braces.pop()

    def group_doc(self):
        text = for_the_clipped_face(paragraphs(self.group_text))
        return [f"{self.group}: {text}"] if text else []

    def declare(self, statement, note):
        name = declared_name(statement)
        if self.block is None or not name:
            return
        text = paragraphs(without_preconditions(self.block["lines"]))
        self.docs.setdefault(name, "\n\n".join([text] + self.group_doc()))
        face = parameters(statement)
        if face and face[0].startswith(CLIPPED_FACE):
            # The block and its group go with the first clipped face under it, notes with each.
            first = self.block["clipped faces"] == 0
            self.block["clipped faces"] += 1
            parts = ([text] if first else []) + ([note] if note else []) + (self.group_doc() if first else [])
            self.docs[f"{name}/{len(face)}"] = "\n\n".join(part for part in parts if part)


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def main(header, output):
    reader = Header()
    with open(header, encoding="utf-8") as f:
        for line in f.read().splitlines():
            reader.read(line)
    entries = [f"    {{{cpp_string(name)}, {cpp_string(text)}}}," for name, text in sorted(reader.docs.items())]
    with open(output, "w", encoding="utf-8") as f:
        f.write("// SPDX-License-Identifier: MIT\n// Generated by make_docs.py from raster.h: do not edit.\n")
        f.write("#pragma once\n\n#include <string_view>\n#include <utility>\n\n")
        f.write("namespace skelvane::python {\n\n")
        f.write("// Each documented name of raster.h with its comments for Python, sorted by name;\n")
        f.write("// each clipped face as \"Name/N\", N its count of parameters.\n")
        f.write("inline constexpr std::pair<std::string_view, std::string_view> HeaderDocs[] = {\n")
        f.write("\n".join(entries))
        f.write("\n};\n\n}  // namespace skelvane::python\n")


if __name__ == "__main__":
    main(*sys.argv[1:])
