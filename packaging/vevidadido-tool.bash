# bash completion of vevidadido-tool: the commands, each command's options,
# the cameras as cam:N (numbered by `vevidadido-tool cameras`), PipeWire
# cameras as pipewire:NODE_NAME, and file names. Stands alone: it needs none of bash-completion's helpers.

_vevidadido_tool() {
    local tool=${COMP_WORDS[0]}
    # Bash splits "cam:1" at the colon into "cam", ":" and "1": the words
    # are put together again, and a reply then replaces only the part after
    # the colon, as bash will put it in.
    local -a words=()
    local i joined=0
    for ((i = 0; i <= COMP_CWORD && i < ${#COMP_WORDS[@]}; i++)); do
        local word=${COMP_WORDS[i]}
        if [[ $word == : && ${#words[@]} -gt 0 ]]; then
            words[-1]+=:
            joined=1
        elif ((joined)); then
            words[-1]+=$word
            joined=0
        else
            words+=("$word")
        fi
    done
    local cur=${words[-1]}
    local lead=
    if [[ ${COMP_WORDS[COMP_CWORD]} != "$cur" ]]; then lead=${cur%"${cur##*:}"}; fi
    COMPREPLY=()

    if ((${#words[@]} == 2)); then
        mapfile -t COMPREPLY < <(compgen -W "show check recognise learn cameras --help" -- "$cur")
        return 0
    fi
    local command=${words[1]} options valued=
    case $command in
    show | check | cameras) options="--help" ;;
    recognise | recognize)
        options="--threshold --label --last --changes --help"
        valued="--threshold --label --last"
        ;;
    learn)
        options="--threshold --every --first --last --dry-run --help"
        valued="--threshold --every --first --last"
        ;;
    *) return 0 ;;
    esac

    # The arguments before this one: options, their values, and the
    # positional arguments; "--" ends the options.
    local position=0 ended=0 skip=0
    for ((i = 2; i < ${#words[@]} - 1; i++)); do
        if ((skip)); then
            skip=0
        elif ((!ended)) && [[ ${words[i]} == -- ]]; then
            ended=1
        elif ((!ended)) && [[ ${words[i]} == -* ]]; then
            [[ " $valued " == *" ${words[i]} "* ]] && skip=1
        else
            position=$((position + 1))
        fi
    done
    if ((skip)); then return 0; fi # the value of an option: a number or a text
    if ((!ended)) && [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        return 0
    fi

    # The positional argument this is: FILE, then LABEL for learn, then SOURCE.
    local what=file
    case $command:$position in
    cameras:*) return 0 ;;
    learn:1) return 0 ;;
    recognise:1 | recognize:1 | learn:2) what=source ;;
    show:[1-9]* | check:[1-9]*) return 0 ;;
    esac
    if [[ $what == source ]]; then
        local cameras=() number path rest
        while read -r number path rest; do
            if [[ $number =~ ^[0-9]+$ ]]; then
                cameras+=("cam:$number")
                if [[ $path == pipewire:* ]]; then cameras+=("$path"); fi
            fi
        done < <("$tool" cameras 2> /dev/null)
        if [[ $cur == c* || $cur == p* || -z $cur ]]; then
            mapfile -t COMPREPLY < <(compgen -W "${cameras[*]}" -- "$cur")
        fi
    fi
    if [[ $cur != cam:* && $cur != pipewire:* ]]; then
        local IFS=$'\n'
        COMPREPLY+=($(compgen -f -- "$cur"))
        compopt -o filenames 2> /dev/null || true
    fi
    if [[ -n $lead ]]; then
        COMPREPLY=("${COMPREPLY[@]#"$lead"}")
    fi
}
complete -F _vevidadido_tool vevidadido-tool
