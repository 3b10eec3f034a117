#!/usr/bin/env python3
"""The naming rule's tools: clang-tidy's identifier-naming check over the
build's compile_commands.json.

  naming.py config                 writes .clang-tidy from clang-tidy.in and given-names.txt
  naming.py check [FILE...]        fails naming every name against the rule
  naming.py rename [FOLDER...]     renames to the rule, one commit per folder
                                   (all of FOLDERS and the forms when none is named)
                                   (on a clean work tree, built: the check reads
                                   the generated ui_*.h)

Run from anywhere; BUILD_DIR (default: build) is the configured build tree.
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

import yaml

HERE = os.path.dirname(os.path.realpath(__file__))
ROOT = os.path.realpath(os.path.join(HERE, '..', '..'))
BUILD = os.path.realpath(os.path.join(ROOT, os.environ.get('BUILD_DIR', 'build')))
CONFIG = os.path.join(ROOT, '.clang-tidy')
CLANG_TIDY = os.environ.get('CLANG_TIDY', 'clang-tidy')
APPLY = os.environ.get('CLANG_APPLY_REPLACEMENTS', 'clang-apply-replacements')

# The folders whose names the rule covers, in the order of the layers: each
# rename commit covers the names declared in one of them.
FOLDERS = ['src/platform', 'src/foundation', 'src/pcasp', 'src/sagres', 'src/relations',
           'src/annexes', 'src/app', 'tests', 'bench']

SLOTS = r'on_[A-Za-z0-9]+_[A-Za-z0-9]+'


def given_names():
    with open(os.path.join(HERE, 'given-names.txt'), encoding='utf-8') as f:
        return [line.strip() for line in f if line.strip() and not line.startswith('#')]


def config_text():
    with open(os.path.join(HERE, 'clang-tidy.in'), encoding='utf-8') as f:
        text = f.read()
    given = '^(' + '|'.join(given_names()) + ')$'
    return text.replace('@SLOTS@', '^' + SLOTS + '$').replace('@GIVEN@', given)


def write_config():
    with open(CONFIG, 'w', encoding='utf-8') as f:
        f.write(config_text())


def config_is_current():
    try:
        with open(CONFIG, encoding='utf-8') as f:
            return f.read() == config_text()
    except FileNotFoundError:
        return False


def inside(path, folder):
    return os.path.realpath(path).startswith(os.path.join(ROOT, folder) + os.sep)


def ours(path):
    return any(inside(path, folder) for folder in FOLDERS)


def headers_seen():
    """Per object file of the last build, the real paths of what it read."""
    out = subprocess.run(['ninja', '-C', BUILD, '-t', 'deps'], capture_output=True, text=True,
                         check=True).stdout
    seen = {}
    current = None
    for line in out.splitlines():
        if line and not line[0].isspace():
            current = os.path.normpath(os.path.join(BUILD, line.split(':')[0]))
            seen[current] = set()
        elif line.strip() and current:
            seen[current].add(os.path.realpath(os.path.join(BUILD, line.strip())))
    return seen


def translation_units(only=None, folders=None):
    """The build's own .cpp files (a library's are compiled through its
    include root's links), without the generated ones; with folders, only
    those that are in them or read a header of them."""
    with open(os.path.join(BUILD, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    seen = headers_seen() if folders else {}
    files = []
    for entry in entries:
        path = os.path.join(entry['directory'], entry['file'])
        if not path.endswith('.cpp') or not ours(path):
            continue
        if only and os.path.realpath(path) not in only:
            continue
        if folders:
            output = os.path.normpath(os.path.join(entry['directory'], entry.get('output', '')))
            read = seen.get(output, set()) | {os.path.realpath(path)}
            if not any(r.startswith(os.path.join(ROOT, d) + os.sep) for r in read for d in folders):
                continue
        files.append(path)
    return sorted(set(files))


def header_filter():
    # Headers are reached through the include roots' links or from tests/
    # and bench/; the generated ui_*.h and moc files are not ours.
    return '^(' + re.escape(BUILD) + '/include/|' + re.escape(ROOT) + '/(src|tests|bench)/)'


def tidy(path, fixes=None):
    command = [CLANG_TIDY, '-p', BUILD, '--quiet', '--config-file=' + CONFIG,
               '-header-filter=' + header_filter(), path]
    if fixes:
        command.insert(1, '--export-fixes=' + fixes)
    done = subprocess.run(command, capture_output=True, text=True)
    return done.returncode, done.stdout


def run_all(files, fixes_dir=None):
    jobs = int(os.environ.get('JOBS', os.cpu_count() or 4))
    failed = False
    seen = set()
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        futures = {}
        for i, path in enumerate(files):
            fixes = os.path.join(fixes_dir, '%04d.yaml' % i) if fixes_dir else None
            futures[pool.submit(tidy, path, fixes)] = path
        for future in concurrent.futures.as_completed(futures):
            code, out = future.result()
            failed = failed or code != 0
            for block in re.split(r'\n(?=\S+:\d+:\d+: )', out):
                block = block.strip()
                # A library's files are compiled through its include root's
                # links: name them by their place in the sources.
                block = re.sub(re.escape(BUILD) + r'/include/[^/]+/', ROOT + '/src/', block)
                if 'readability-identifier-naming' in block and block not in seen:
                    seen.add(block)
                    print(block, flush=True)
    return failed, len(seen)


def check(args):
    if not config_is_current():
        sys.exit('.clang-tidy is not made from scripts/naming: run scripts/naming/naming.py config')
    only = {os.path.realpath(a) for a in args} if args else None
    failed, count = run_all(translation_units(only))
    if failed or count:
        sys.exit('%d names against the naming rule (see above)' % count)
    print('Names follow the rule.')


def load_fixes(fixes_dir):
    diagnostics = []
    for name in sorted(os.listdir(fixes_dir)):
        with open(os.path.join(fixes_dir, name), encoding='utf-8') as f:
            data = yaml.safe_load(f) or {}
        diagnostics.extend(data.get('Diagnostics') or [])
    return diagnostics


def apply_folder(diagnostics, folder, work):
    """Applies the renames of the names declared in folder, with every use of
    them wherever it is. Returns how many names."""
    chosen = {}
    for diagnostic in diagnostics:
        message = diagnostic['DiagnosticMessage']
        if not message.get('FilePath') or not inside(message['FilePath'], folder):
            continue
        key = (os.path.realpath(message['FilePath']), message['FileOffset'])
        for replacement in message.get('Replacements') or []:
            replacement['FilePath'] = os.path.realpath(replacement['FilePath'])
        chosen.setdefault(key, diagnostic)
    if not chosen:
        return 0
    out = os.path.join(work, folder.replace('/', '_'))
    os.makedirs(out)
    with open(os.path.join(out, 'fixes.yaml'), 'w', encoding='utf-8') as f:
        yaml.safe_dump({'MainSourceFile': '', 'Diagnostics': list(chosen.values())}, f)
    subprocess.run([APPLY, out], check=True)
    return len(chosen)


def rename_forms():
    """A form's Ui:: class takes the name of its window, as its file does
    (forms/TfrmAcerto.ui holds Ui::TfrmAcerto). Returns the renames."""
    forms = os.path.join(ROOT, 'forms')
    renames = {}
    for name in sorted(os.listdir(forms)):
        if not name.endswith('.ui'):
            continue
        path = os.path.join(forms, name)
        with open(path, encoding='utf-8') as f:
            text = f.read()
        found = re.search(r'<class>([^<]+)</class>', text)
        window = name[:-3]
        if found and found.group(1) != window:
            renames[found.group(1)] = window
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text.replace(found.group(0), '<class>%s</class>' % window, 1))
    if not renames:
        return renames
    pattern = re.compile(r'\bUi::(' + '|'.join(map(re.escape, renames)) + r')\b')
    for folder in ('src', 'tests', 'bench'):
        for directory, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding='utf-8') as f:
                    text = f.read()
                changed = pattern.sub(lambda m: 'Ui::' + renames[m.group(1)], text)
                if changed != text:
                    with open(path, 'w', encoding='utf-8') as f:
                        f.write(changed)
    return renames


def rename(args):
    if subprocess.run(['git', '-C', ROOT, 'status', '--porcelain'], capture_output=True,
                      text=True, check=True).stdout.strip():
        sys.exit('The work tree has changes: commit or stash them first.')
    with tempfile.TemporaryDirectory() as work:
        fixes_dir = os.path.join(work, 'fixes')
        os.makedirs(fixes_dir)
        folders = args or FOLDERS
        run_all(translation_units(folders=None if folders == FOLDERS else folders), fixes_dir)
        diagnostics = load_fixes(fixes_dir)
        for folder in folders:
            count = apply_folder(diagnostics, folder, work)
            if not count:
                continue
            subprocess.run(['git', '-C', ROOT, 'commit', '-q', '-a', '-m',
                            'Names declared in %s follow the naming rule (%d renamed)' % (folder, count)],
                           check=True)
            print('%s: %d names' % (folder, count))
    # Last, as the check reads the forms' classes from the built ui_*.h.
    forms = rename_forms() if folders == FOLDERS else {}
    if forms:
        subprocess.run(['git', '-C', ROOT, 'commit', '-q', '-a', '-m',
                        "Each form's Ui class is named after its window"], check=True)
        print('forms: %s' % ', '.join('%s -> %s' % item for item in forms.items()))


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ''
    if command == 'config':
        write_config()
    elif command == 'check':
        check(sys.argv[2:])
    elif command == 'rename':
        rename(sys.argv[2:])
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main()
