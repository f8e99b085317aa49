#!/usr/bin/env python3
"""The page in one file: index.html with its script, the program's module (built
with SINGLE_FILE, the WebAssembly inside it) and its icon inline, so that the one
file runs when opened from a disk, offline, with nothing beside it.

Usage: make_single_file.py INDEX_HTML PAGE_CSS PAGE_JS MODULE_JS ICON_PNG OUTPUT_HTML
"""
import base64
import sys


# Shown without style or script: all that a site's security policy leaves of a
# page whose style and script are inside it.
POLICY_NOTE = """<p id="policy-note">The application generator cannot start here: this site's
  security policy refuses the script and the style inside this page, kestrix-appgen.html,
  the whole program in one file. The page of several files runs under such a policy:
  <a href="index.html">index.html</a>, with kestrix-page.css, kestrix-page.js,
  kestrix-appgen.js, kestrix-appgen.wasm and kestrix-appgen.png beside it in one folder
  of the site.</p>"""


def inline_script(code: str) -> str:
    # A script element ends at the first "</script", even inside a string.
    return "<script>\n" + code.replace("</script", "<\\/script") + "\n</script>"


def main() -> None:
    index, page_css, page_js, module_js, icon, output = sys.argv[1:7]
    with open(index, encoding="utf-8") as f:
        html = f.read()
    with open(page_css, encoding="utf-8") as f:
        style = f.read()
    with open(page_js, encoding="utf-8") as f:
        page = f.read()
    with open(module_js, encoding="utf-8") as f:
        module = f.read()
    with open(icon, "rb") as f:
        icon_url = "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")

    def replace_once(old: str, new: str) -> None:
        nonlocal html
        if html.count(old) != 1:
            sys.exit(f"{index}: expected one {old!r}")
        html = html.replace(old, new)

    replace_once('<meta charset="utf-8">',
                 '<meta charset="utf-8">\n<meta name="kestrix-module" content="inline">')
    replace_once('href="kestrix-appgen.png"', f'href="{icon_url}"')
    # A style element ends at the first "</style", even inside a comment.
    replace_once('<link rel="stylesheet" href="kestrix-page.css">',
                 "<style>\n" + style.replace("</style", "<\\/style") + "</style>")
    # The page's script first: it sets up Module, which the module's script then takes.
    # After them, what a site's policy that refuses them leaves (the page's script
    # hides it wherever it runs).
    replace_once('<script src="kestrix-page.js"></script>',
                 inline_script(page) + "\n" + inline_script(module) + "\n" + POLICY_NOTE)
    with open(output, "w", encoding="utf-8") as f:
        f.write(html)


if __name__ == "__main__":
    main()
